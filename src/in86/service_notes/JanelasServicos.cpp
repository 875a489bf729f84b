#include "in86/service_notes/JanelasServicos.h"

#include <QCheckBox>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "frame/Regras.h"
#include "in86/assets/RegrasBens.h"
#include "in86/frame/FamiliaNotas.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "in86/service_notes/ArquivosServicos.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "tools/frmBuscaItemIn.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

QString in86::NumeroServicoDigitado(const QString& texto, int largura) {
    return adm::zeros(adm::tiraApostrofo(texto).trimmed(), largura);
}

namespace {

const QString kCodigoBranco = u"Código inválido, não pode ser brancos"_s;
const QString kNumeroBranco = u"Número inválido, não pode ser brancos"_s;
const QString kParticipanteAusente = u"Código do Participante não cadastrado. Verifique e corrija"_s;
const QString kNotaNaoCadastrada = u"Nota Fiscal não cadastrada, verifique e corrija"_s;
const QString kDataVazia = u"Informe a data de Emissão da Nota Fiscal."_s;
const QString kMsgNotaJaCadastrada = u"Nota Fiscal já cadastrada por outro usuário. Verifique e corrija."_s;
const QString kMsgLinhaJaCadastrada = u"Item da Nota Fiscal já cadastrado por outro usuário. Verifique e corrija."_s;
const QString kConsultaParticipantes = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                                       "CODIGOEMP = ? ORDER BY CodParticipante"_s;

QString s(const char* t) { return QString::fromUtf8(t); }
QString gravaData(const QString& campo) { return DataParaGravar(campo, u"00000000"_s); }
QString unidadeDe(const QString& v) { return adm::brancos(adm::tiraApostrofo(v), 8); }
QString participanteDe(const QString& v) { return adm::brancos(adm::tiraApostrofo(v), 14); }
QString serieDe(const QString& v) { return adm::brancos(adm::tiraApostrofo(v), 5); }
Valor numero(const QString& texto) { return Valor::parse(texto.trimmed()).value_or(Valor{}); }

struct Montante {
    const char* nome;
    const char* rotulo;
    const char* coluna;
    const char* dica;
};

// The five amounts of a header, in the order Enter visits them (the rate third).
const Montante kCabecalho[] = {
    {"txtValorTotalServ", "Valor Total dos Serviços", "VALORTOTALSERV", "Informe o valor total de serviços."},
    {"txtValorTotalDesc", "Valor Total do Desconto", "VALORTOTALDESC", "Informe o valor total em descontos."},
    {"txtPercIRRF", "Aliquota do IRRF", "ALIQUOTAIRRF", "Informe Aliquota de IRRF."},
    {"txtBCIRRF", "Base Calculo do IRRF", "BASECALCIRRF", "Informe a Base de Calculo de IRRF."},
    {"txtValorIRRF", "Valor do IRRF", "VALORIRRF", "Informe o valor de IRRF."},
};

// The five amounts of a line.
const Montante kLinha[] = {
    {"txtValorTotalServ", "Valor Total do Serviço", "VALORTOTALSERV", "Informe o valor total do serviço."},
    {"txtValorTotalDesc", "Valor do Desconto", "VALORTOTALDESC", "Informe o valor total em descontos."},
    {"txtPercISS", "Aliquota de ISS", "ALIQUOTAISS", "Informe a aliquota de ISS."},
    {"txtBCISS", "Base de Calculo do ISS", "BASECALCISS", "Informe o valor da Base de Calculo para o ISS."},
    {"txtValorISS", "Valor do ISS", "VALORISS", "Informe o valor total de ISS."},
};

bool ehTaxa(const Montante& m) { return QLatin1String(m.nome).startsWith(QLatin1String("txtPerc")); }

RegisterWindow::KeyField eloSerie() {
    return {.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5, .pad = RegisterWindow::Pad::Blank,
            .hint = u"Informe a Série/Subsérie do Documento "_s};
}

// The participant of a third parties' note: it must be registered.
RegisterWindow::KeyField eloParticipante(const std::function<void(const QString&)>& descreve) {
    return {.name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
            .width = 14, .pad = RegisterWindow::Pad::Blank,
            .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s, .blankMessage = kCodigoBranco,
            .validator = [descreve](QString& v) {
                v = participanteDe(v);
                descreve({});
                const auto r = gBancoDados().first(u"SELECT RAZAOSOCIAL FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND "
                                                   "CODPARTICIPANTE = ?"_s,
                                                   {gSessao().gCodigoEmp, v});
                if (!r) return kParticipanteAusente;
                descreve(r->value(0).toString());
                return QString();
            },
            .lookupTitle = u"Selecione um Código de Participante"_s,
            .lookupSql = kConsultaParticipantes,
            .lookupParams = {gSessao().gCodigoEmp}};
}

}  // namespace

// ================================================================ headers

frmMovQZFISNFSMestre::frmMovQZFISNFSMestre(QWidget* parent) : JanelaNotaIN86(FamiliaServicosProprios(), parent) {
    Config c;
    c.windowName = u"frmMovQZFISNFSMestre"_s;
    c.title = u"Cadastro Mestre de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFSrM"_s;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    c.keyChain = {eloUnidade(), eloSerie()};
    c.keyColumn = u"NUMERO"_s;
    c.keyWidth = 6;
    c.keyPad = Pad::Zero;
    c.keyLabel = u"Número da Nota Fiscal"_s;
    c.keyControlName = u"txtNumeroNota"_s;
    c.keyLabelName = u"lblNumeroNota"_s;
    c.keyHint = u"Informe o Número da Nota Fiscal de Serviço."_s;
    c.blankKeyMessage = kNumeroBranco;
    c.keyValidator = [](QString& v) {
        v = NumeroServicoDigitado(v, 6);
        return QString();
    };

    Field emissao = campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s,
                              u"Informe a data de Emissão da Nota Fiscal de Serviço. F2 - Consulta o Calendário."_s);
    emissao.validator = [](QString& v) { return RegraDataNota(v, kDataVazia, DataServidor().date()); };
    // The box stands outside the Enter chain: the date leads to the participant.
    emissao.next = u"txtCodParticipante"_s;
    Field cancelada{.name = u"chkCancelado"_s, .label = u"Nota Cancelada"_s, .kind = FieldKind::Check};
    Field participante = campoCodigoParticipante(u"txtCodParticipante"_s, u"Código do Participante"_s,
                                                 u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
                                                 u"lblDescriçãoParticipante"_s);
    participante.lookupTitle = u"Selecione um Código de Participante"_s;
    QVector<Field> valores;
    for (const Montante& m : kCabecalho) {
        Field f = campoValor(s(m.nome), s(m.rotulo), s(m.dica), QLatin1String(m.nome) == "txtValorTotalServ");
        if (ehTaxa(m))
            f.validator = [this](QString& v) {
                iconeFalha(MsgIcon::None);
                return RegraPercentual(v);
            };
        valores << f;
    }
    valores.last().next = u"@botao"_s;
    emissao.row = 3;
    cancelada.row = 3, cancelada.col = 1;
    participante.row = 4;
    for (int i = 0; i < valores.size(); ++i) valores[i].row = 5 + i;
    c.fields = {emissao, cancelada, participante};
    c.fields += valores;
    c.hintIncluir = u"Incluir um nova Nota Fiscal de Serviço no cadastro"_s;
    c.hintAlterar = u"Alterar os dados da Nota Fiscal de Serviço"_s;
    c.hintExcluir = u"Excluir os dados da Nota Fiscal de Serviço no cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"000000"_s;
    c.wrapHigh = u"999999"_s;
    c.duplicateMessage = kMsgNotaJaCadastrada;
    build(c);
    rotulo(u"lblDescUnidade"_s, 0);
    rotulo(u"lblDescriçãoParticipante"_s, 4);
    botoesArquivo([] { return new JanelaGeradorIN86(ConfigServicosProprios()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

QVariantList frmMovQZFISNFSMestre::chaveFamilia() const {
    return {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s)), serieDe(valor(u"txtSerie"_s)),
            NumeroServicoDigitado(chave(), 6)};
}

bool frmMovQZFISNFSMestre::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, Serie AS Nome FROM QZFisNFSrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "ORDER BY 1 DESC "_s,
             {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s))});
    return true;
}

void frmMovQZFISNFSMestre::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const Montante& m : kCabecalho) setValor(s(m.nome), u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescriçãoParticipante"}) descreve(s(n), {});
}

void frmMovQZFISNFSMestre::carregaRegistro(const QSqlRecord& r) {
    const QString unidade = r.value(u"CODIGOUNIDADE"_s).toString();
    setValor(u"txtUnidade"_s, unidade);
    setValor(u"txtSerie"_s, r.value(u"SERIE"_s).toString());
    setValor(u"txtNumeroNota"_s, r.value(u"NUMERO"_s).toString());
    setValor(u"txtDataEmissão"_s, DataNotaMostrada(r.value(u"DATAEMISSAO"_s).toString()));
    setValor(u"chkCancelado"_s, r.value(u"CANCELADA"_s).toString() == u"S"_s ? u"S"_s : u"N"_s);
    setValor(u"txtCodParticipante"_s, r.value(u"CODPARTICIPANTE"_s).toString());
    for (const Montante& m : kCabecalho) mostraValor(s(m.nome), r.value(s(m.coluna)), 2);
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, unidade, QString()));
    descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

QList<QPair<QString, QVariant>> frmMovQZFISNFSMestre::valoresGravacao() {
    QList<QPair<QString, QVariant>> out{{u"DATAEMISSAO"_s, gravaData(valor(u"txtDataEmissão"_s))},
                                        {u"CODPARTICIPANTE"_s, participanteDe(valor(u"txtCodParticipante"_s))}};
    for (const Montante& m : kCabecalho) out << qMakePair(s(m.coluna), valorNumero(valor(s(m.nome)), 2));
    out << qMakePair(u"CANCELADA"_s, QVariant(valor(u"chkCancelado"_s) == u"S"_s ? u"S"_s : u"N"_s));
    return out;
}

void frmMovQZFISNFSMestre::depoisGravarNaTransacao(bool inclusao) {
    if (inclusao) return;
    // The details carry the date in the header's own transaction: all or nothing.
    AtualizaCopias(m_familia, chaveFamilia(), {{u"DATAEMISSAO"_s, gravaData(valor(u"txtDataEmissão"_s))}});
}

frmMovQZFISNFSTMestre::frmMovQZFISNFSTMestre(QWidget* parent) : JanelaNotaIN86(FamiliaServicosTerceiros(), parent) {
    Config c;
    c.windowName = u"frmMovQZFISNFSTMestre"_s;
    c.title = u"Cadastro Mestre de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s;
    c.table = u"QZFisNFSrTM"_s;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    c.keyChain = {eloUnidade(),
                  eloParticipante([this](const QString& t) { descreve(u"lblDescriçãoParticipante"_s, t); }),
                  eloSerie()};
    c.keyColumn = u"NUMERO"_s;
    c.keyWidth = 9;
    c.keyPad = Pad::Zero;
    c.keyLabel = u"Número da Nota Fiscal"_s;
    c.keyControlName = u"txtNumeroNota"_s;
    c.keyLabelName = u"lblNumeroNota"_s;
    c.keyHint = u"Informe o Número da Nota Fiscal de Serviço."_s;
    c.blankKeyMessage = kNumeroBranco;
    c.keyValidator = [](QString& v) {
        v = NumeroServicoDigitado(v, 9);
        return QString();
    };

    Field emissao = campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s,
                              u"Informe a data de Emissão da Nota Fiscal de Serviço. F2 - Consulta o Calendário."_s);
    emissao.validator = [](QString& v) { return RegraDataNota(v, kDataVazia, DataServidor().date()); };
    QVector<Field> valores;
    for (const Montante& m : kCabecalho) {
        Field f = campoValor(s(m.nome), s(m.rotulo), s(m.dica), QLatin1String(m.nome) == "txtValorTotalServ");
        if (QLatin1String(m.nome) == "txtBCIRRF") f.hint = u"Informe o Base de Calculo de IRRF."_s;
        if (ehTaxa(m))
            f.validator = [this](QString& v) {
                iconeFalha(MsgIcon::None);
                return RegraPercentual(v);
            };
        valores << f;
    }
    valores.last().next = u"@botao"_s;
    emissao.row = 4;
    for (int i = 0; i < valores.size(); ++i) valores[i].row = 5 + i;
    c.fields = {emissao};
    c.fields += valores;
    c.hintIncluir = u"Incluir um nova Nota Fiscal de Serviço no cadastro"_s;
    c.hintAlterar = u"Alterar os dados da Nota Fiscal de Serviço"_s;
    c.hintExcluir = u"Excluir os dados da Nota Fiscal de Serviço no cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"000000000"_s;
    c.wrapHigh = u"999999999"_s;
    c.duplicateMessage = kMsgNotaJaCadastrada;
    build(c);
    rotulo(u"lblDescUnidade"_s, 0);
    rotulo(u"lblDescriçãoParticipante"_s, 1);
    botoesArquivo([] { return new JanelaGeradorIN86(ConfigServicosTerceiros()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

QVariantList frmMovQZFISNFSTMestre::chaveFamilia() const {
    return {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s)), participanteDe(valor(u"txtCodParticipante"_s)),
            serieDe(valor(u"txtSerie"_s)), NumeroServicoDigitado(chave(), 9)};
}

bool frmMovQZFISNFSTMestre::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, Serie AS Nome FROM QZFisNFSrTM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "AND CODPARTICIPANTE = ? ORDER BY 1 DESC "_s,
             chaveFamilia().mid(0, 3));
    return true;
}

void frmMovQZFISNFSTMestre::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const Montante& m : kCabecalho) setValor(s(m.nome), u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescriçãoParticipante"}) descreve(s(n), {});
}

void frmMovQZFISNFSTMestre::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);  // the key
    setValor(u"txtDataEmissão"_s, DataNotaMostrada(r.value(u"DATAEMISSAO"_s).toString()));
    for (const Montante& m : kCabecalho) mostraValor(s(m.nome), r.value(s(m.coluna)), 2);
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, r.value(u"CODIGOUNIDADE"_s).toString(), QString()));
    descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

QList<QPair<QString, QVariant>> frmMovQZFISNFSTMestre::valoresGravacao() {
    QList<QPair<QString, QVariant>> out{{u"DATAEMISSAO"_s, gravaData(valor(u"txtDataEmissão"_s))}};
    for (const Montante& m : kCabecalho) out << qMakePair(s(m.coluna), valorNumero(valor(s(m.nome)), 2));
    return out;
}

void frmMovQZFISNFSTMestre::depoisGravarNaTransacao(bool inclusao) {
    if (inclusao) return;
    AtualizaCopias(m_familia, chaveFamilia(), {{u"DATAEMISSAO"_s, gravaData(valor(u"txtDataEmissão"_s))}});
}

// ================================================================ lines

JanelaItemServicoIN86::JanelaItemServicoIN86(bool terceiros, QWidget* parent)
    : JanelaNotaIN86(terceiros ? FamiliaItensServicoTerceiros() : FamiliaItensServicoProprios(), parent),
      m_terceiros(terceiros) {}

QVariantList JanelaItemServicoIN86::chaveFamilia() const {
    QVariantList k{gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s))};
    if (m_terceiros) k << participanteDe(valor(u"txtCodParticipante"_s));
    k << serieDe(valor(u"txtSerie"_s)) << NumeroServicoDigitado(valor(u"txtNumeroNota"_s), m_terceiros ? 9 : 6)
      << adm::zeros(chave().trimmed(), 3);
    return k;
}

std::optional<QSqlRecord> JanelaItemServicoIN86::leCabecalho(const QString& numero) const {
    QVariantList k = chaveFamilia().mid(0, m_terceiros ? 4 : 3);
    k << numero;
    return gBancoDados().first(m_terceiros ? u"SELECT DATAEMISSAO FROM QZFisNFSrTM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                             "AND CODPARTICIPANTE = ? AND SERIE = ? AND NUMERO = ?"_s
                                           : u"SELECT DATAEMISSAO FROM QZFisNFSrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                             "AND SERIE = ? AND NUMERO = ?"_s,
                               k);
}

void JanelaItemServicoIN86::configura(Config& c) {
    const int largura = m_terceiros ? 9 : 6;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    KeyField numeroNota{
        .name = u"txtNumeroNota"_s, .label = u"Número da Nota Fiscal"_s, .column = u"NUMERO"_s, .width = largura,
        .pad = Pad::Zero, .hint = u"Informe o Número da Nota Fiscal de Serviço."_s, .blankMessage = kNumeroBranco,
        .validator = [this, largura](QString& v) {
            v = NumeroServicoDigitado(v, largura);
            std::optional<QSqlRecord> r;
            try {
                r = leCabecalho(v);
            } catch (const DatabaseError& e) {
                erroFatal(e);
                return QString();
            }
            if (!r) return kNotaNaoCadastrada;
            setValor(u"txtDataEmissão"_s, DataNotaMostrada(r->value(0).toString()));
            // A stored emission date that is no date (or lies ahead) is told; the header
            // register corrects it, the line is still taken.
            QString d = valor(u"txtDataEmissão"_s);
            if (!d.trimmed().isEmpty()) {
                const QString m = RegraDataNota(d, QString(), DataServidor().date());
                if (!m.isEmpty()) DialogService::instance().message(this, m, MsgIcon::Warning);
            }
            return QString();
        }};
    c.keyChain = {eloUnidade()};
    if (m_terceiros)
        c.keyChain << eloParticipante([this](const QString& t) { descreve(u"lblDescriçãoParticipante"_s, t); });
    c.keyChain << eloSerie() << numeroNota;
    c.keyColumn = u"LINHA"_s;
    c.keyWidth = 3;
    c.keyPad = Pad::Zero;
    c.keyLabel = u"Linha"_s;
    c.keyControlName = u"txtLinha"_s;
    c.keyLabelName = u"lblLinha"_s;
    c.keyHint = u"Informe a linha da Nota Fiscal de Serviço."_s;
    c.blankKeyMessage = kNumeroBranco;
    c.keyValidator = [](QString& v) {
        if (!adm::numerico(v)) return kNumeroBranco;
        v = adm::zeros(v.trimmed(), 3);
        return QString();
    };

    const int primeira = static_cast<int>(c.keyChain.size()) + 1;
    Field servico = campo(u"txtMercadoria"_s, u"Código do Serviço"_s, 20,
                          u"Informe o Código de Serviço, no caso de não existir no cadastro e informar na Descrição "
                          "Compl. deixar em branco. F2 - Consulta Serviços"_s);
    servico.descriptionLabel = u"lblDescriçãoMercadoria"_s;
    servico.validator = [this](QString& v) {
        if (v.trimmed().isEmpty()) {
            // A line of description alone: Enter stays here, Tab leads on.
            descreve(u"lblDescriçãoMercadoria"_s, {});
            proximoFoco(u"txtMercadoria"_s);
            return QString();
        }
        v = adm::brancos(adm::tiraApostrofo(v), 20);
        descreveItem(u"lblDescriçãoMercadoria"_s, v);
        return QString();
    };
    Field descricao = campo(u"txtObservacao"_s, u"Descrição Complementar"_s, 45,
                            u"Marca, Tipo, Modelo, Espécie, Qualidade e demais observações necessarias a clara "
                            "identificação do produto."_s);
    descricao.pad = Pad::Blank;
    descricao.freeText = true;
    QVector<Field> valores;
    for (const Montante& m : kLinha) {
        Field f = campoValor(s(m.nome), s(m.rotulo), s(m.dica), QLatin1String(m.nome) == "txtValorTotalServ");
        if (ehTaxa(m))
            f.validator = [this](QString& v) {
                iconeFalha(MsgIcon::None);
                if (const QString msg = RegraPercentual(v); !msg.isEmpty()) return msg;
                // A rate of a new line proposes its base (the service total) and the ISS.
                const Valor taxa = numero(v);
                if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && taxa.raw() > 0) {
                    const QString total = valor(u"txtValorTotalServ"_s);
                    setValor(u"txtBCISS"_s, total);
                    setValor(u"txtValorISS"_s, ImpostoLinha(numero(total), taxa).toDisplay(2));
                }
                return QString();
            };
        valores << f;
    }
    valores.last().next = u"@botao"_s;
    Field data = campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, u"Data de Emissão da Nota Fiscal de Serviço."_s);
    data.readOnly = true;
    data.calendar = false;
    data.row = primeira - 2, data.col = 1;
    servico.row = primeira;
    descricao.row = primeira + 1, descricao.span = 2;
    for (int i = 0; i < valores.size(); ++i) valores[i].row = primeira + 2 + i;
    c.fields = {servico, descricao};
    c.fields += valores;
    c.fields << data;
    c.hintIncluir = m_terceiros ? u"Incluir um nova Nota Fiscal de Serviço no cadastro"_s
                                : u"Incluir um novo item da Nota Fiscal de Serviço no cadastro"_s;
    c.hintAlterar = u"Alterar os dados do item da Nota Fiscal de Serviço"_s;
    c.hintExcluir = u"Excluir Item da Nota Fiscal de Serviço no cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"000"_s;
    c.wrapHigh = u"999"_s;
    c.duplicateMessage = kMsgLinhaJaCadastrada;
}

bool JanelaItemServicoIN86::validacaoExtra() {
    if (valor(u"txtMercadoria"_s).trimmed().isEmpty() && valor(u"txtObservacao"_s).trimmed().isEmpty()) {
        DialogService::instance().message(this, u"O Código do Serviço ou a Descrição Complementar deverão ser informadas"_s,
                                          MsgIcon::None);
        return false;
    }
    return true;
}

void JanelaItemServicoIN86::limpaCampos() {
    RegisterWindow::limpaCampos();
    setValor(u"txtDataEmissão"_s, QString());
    for (const Montante& m : kLinha) setValor(s(m.nome), u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescriçãoParticipante", "lblDescriçãoMercadoria"}) descreve(s(n), {});
}

bool JanelaItemServicoIN86::consultaF2(const QString& upperName) {
    if (upperName != u"TXTMERCADORIA"_s) return false;
    auto* e = qobject_cast<QLineEdit*>(controle(u"txtMercadoria"_s));
    // The services already used on lines of this kind of note come ticked.
    frmBuscaItemIn busca(this, e);
    busca.xModulo()->setText(u"QZCadastroItem"_s);
    if (QCheckBox* c = busca.caixa(m_terceiros ? u"chkNFSe"_s : u"chkNFSs"_s, 0)) c->setChecked(true);
    busca.exec();
    e->setFocus();
    return true;
}

bool JanelaItemServicoIN86::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    const QVariantList k = chaveFamilia();
    if (m_terceiros)
        consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM QZFisNFSrTM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                 "CODPARTICIPANTE = ? ORDER BY 1 DESC "_s,
                 k.mid(0, 3));
    else
        consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM QZFisNFSrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                 "ORDER BY 1 DESC "_s,
                 k.mid(0, 2));
    return true;
}

void JanelaItemServicoIN86::carregaRegistro(const QSqlRecord& r) {
    const QString unidade = r.value(u"CODIGOUNIDADE"_s).toString();
    setValor(u"txtUnidade"_s, unidade);
    if (m_terceiros) setValor(u"txtCodParticipante"_s, r.value(u"CODPARTICIPANTE"_s).toString());
    setValor(u"txtSerie"_s, r.value(u"SERIE"_s).toString());
    setValor(u"txtNumeroNota"_s, r.value(u"NUMERO"_s).toString());
    setValor(u"txtLinha"_s, r.value(u"LINHA"_s).toString());
    setValor(u"txtDataEmissão"_s, DataNotaMostrada(r.value(u"DATAEMISSAO"_s).toString()));
    setValor(u"txtMercadoria"_s, r.value(u"SERVICO"_s).toString());
    setValor(u"txtObservacao"_s, fields::rightTrimmed(r.value(u"DESCRICAO"_s).toString()));
    for (const Montante& m : kLinha) mostraValor(s(m.nome), r.value(s(m.coluna)), 2);
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, unidade, QString()));
    descreveItem(u"lblDescriçãoMercadoria"_s, r.value(u"SERVICO"_s).toString());
    if (m_terceiros)
        descreve(u"lblDescriçãoParticipante"_s,
                 RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

QList<QPair<QString, QVariant>> JanelaItemServicoIN86::valoresGravacao() {
    QList<QPair<QString, QVariant>> out;
    // The date comes from the header on an insert; later the header register keeps it.
    if (inclusaoEmCurso()) out << qMakePair(u"DATAEMISSAO"_s, QVariant(gravaData(valor(u"txtDataEmissão"_s))));
    const QString servico = valor(u"txtMercadoria"_s);
    out << qMakePair(u"SERVICO"_s, QVariant(servico.trimmed().isEmpty() ? QString() : adm::brancos(servico, 20)))
        << qMakePair(u"DESCRICAO"_s, QVariant(adm::brancos(valor(u"txtObservacao"_s), 45)));
    for (const Montante& m : kLinha) out << qMakePair(s(m.coluna), valorNumero(valor(s(m.nome)), 2));
    return out;
}

frmMovQZFISNFSItem::frmMovQZFISNFSItem(QWidget* parent) : JanelaItemServicoIN86(false, parent) {
    Config c;
    c.windowName = u"frmMovQZFISNFSItem"_s;
    c.title = u"Cadastro de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFSrI"_s;
    configura(c);
    build(c);
    rotulo(u"lblDescUnidade"_s, 0);
    rotulo(u"lblDescriçãoMercadoria"_s, 4);
    botoesArquivo([] { return new JanelaGeradorIN86(ConfigItensServicoProprios()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

frmMovQZFISNFSTItem::frmMovQZFISNFSTItem(QWidget* parent) : JanelaItemServicoIN86(true, parent) {
    Config c;
    c.windowName = u"frmMovQZFISNFSTItem"_s;
    c.title = u"Cadastro de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s;
    c.table = u"QZFisNFSrTI"_s;
    configura(c);
    build(c);
    rotulo(u"lblDescUnidade"_s, 0);
    rotulo(u"lblDescriçãoParticipante"_s, 1);
    rotulo(u"lblDescriçãoMercadoria"_s, 5);
    botoesArquivo([] { return new JanelaGeradorIN86(ConfigItensServicoTerceiros()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

}  // namespace vexqz
