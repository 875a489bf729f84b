/*
 * Runs the four entry windows for service notes, headers and lines, own and third parties'. Each
 * constructor describes its key chain, fields, rows and texts in a Config and hands it to
 * montaNota; from then on the base register calls back into the overrides here to load, clear,
 * look up and save. The key typed on the screen is brought to its stored form by the same small
 * functions in the validators and in chaveFamilia, which the lookups and the update of dependent
 * rows build on. Header and line windows meet in the emission date: a line copies it when
 * inserted, and a header change passes it on.
 */
#include "in86/service_notes/JanelasServicos.h"

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Regras.h"
#include "in86/assets/RegrasBens.h"
#include "in86/frame/FamiliaNotas.h"
#include "in86/frame/NoteFields.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "in86/service_notes/ArquivosServicos.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "in86/frame/FieldRules.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ConfigItensServicoProprios, in86::ConfigItensServicoTerceiros,
    in86::ConfigServicosProprios, in86::ConfigServicosTerceiros, in86::FamiliaItensServicoProprios,
    in86::FamiliaItensServicoTerceiros, in86::FamiliaServicosProprios,
    in86::FamiliaServicosTerceiros, in86::headerCopies, in86::ImpostoLinha, in86::JanelaGeradorIN86,
    in86::kCodigoBranco, in86::noteAmount, in86::NumeroServicoDigitado, in86::RegraPercentual,
    in86::ServiceNoteGateway, in86::storedDate, in86::typedAmount, in86::utf8;

// Trimming comes before the filling, so that blanks around the number take none of its places: "
// 123 " with a width of 6 gives 000123.
QString in86::NumeroServicoDigitado(const QString& texto, int largura) {
    return zeros(tiraApostrofo(texto).trimmed(), largura);
}

namespace {

const QString kParticipanteAusente = u"Código do Participante não cadastrado. Verifique e corrija"_s;
const QString kConsultaParticipantes = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                                       "CODIGOEMP = ? ORDER BY CodParticipante"_s;

// Unit, participant and series are keyed as text filled with blanks to the width of the column.
// Values read from the screen go through these functions before they reach a key or a query, so
// that a short code typed by hand matches the stored one.
QString unidadeDe(const QString& v) { return brancos(tiraApostrofo(v), 8); }
QString participanteDe(const QString& v) { return brancos(tiraApostrofo(v), 14); }
QString serieDe(const QString& v) { return brancos(tiraApostrofo(v), 5); }
// The width is a template argument so that the function can be handed over as a plain validator,
// which takes only the text. It rewrites the text in place and returns an empty message, meaning
// accepted.
template <int largura>
QString numeroServicoDigitado(QString& v) {
    v = NumeroServicoDigitado(v, largura);
    return QString();
}

// One row describes one amount on the screen: control name, label, column and hint. The order of
// the rows in the tables below is also the order of the fields in the window.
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

// A rate is told from a money amount by its control name alone: txtPercIRRF and txtPercISS are
// rates, txtValorIRRF is not. A rate named otherwise would lose its percentage check.
bool ehTaxa(const Montante& m) { return QLatin1String(m.nome).startsWith(QLatin1String("txtPerc")); }

// The participant of a third parties' note: it must be registered.
RegisterWindow::KeyField eloParticipante(const std::function<void(const QString&)>& descreve) {
    // A link of the key chain, used by the third parties' header window and line window. The
    // callback is captured by value because the validator goes on living in the window's
    // configuration after this function has returned.
    return {.name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
            .width = 14, .pad = RegisterWindow::Pad::Blank,
            .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s, .blankMessage = kCodigoBranco,
            .validator = [descreve](QString& v) {
                v = participanteDe(v);
                // Clears the name before the search, so that a code not found does not stay beside
                // the name of the previous participant.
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

QVector<RegisterWindow::Field> JanelaCabecalhoServicoIN86::camposValores(int primeira) {
    // Builds the fields from kCabecalho, in its order. Columns and names come from the table, so
    // limpaCampos, which walks the same table, resets exactly these fields.
    QVector<Field> valores;
    for (const Montante& m : kCabecalho) {
        Field f = noteAmount(campoValor(utf8(m.nome), utf8(m.rotulo), utf8(m.dica), QLatin1String(m.nome) == "txtValorTotalServ"),
                             utf8(m.coluna));
        if (ehTaxa(m))
            f.validator = [this](QString& v) {
                // Set before the rule runs, so that a refused percentage shows its message without
                // an icon.
                iconeFalha(MsgIcon::None);
                return RegraPercentual(v);
            };
        valores << f;
    }
    valores.last().next = u"@botao"_s;
    // Rows follow the table: with primeira at 5, as both header windows pass, the amounts take
    // rows 5 to 9.
    for (int i = 0; i < valores.size(); ++i) valores[i].row = primeira + i;
    return valores;
}

// The base fills the fields from the record first; the names are then read for the codes of that
// same record.
void JanelaCabecalhoServicoIN86::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // The names beside the unit and the participant are no column of the note.
    descreveUnidade(r);
    descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

void JanelaCabecalhoServicoIN86::depoisGravarNaTransacao(bool inclusao) {
    // A header just inserted has no lines that could hold an old date, since a line is accepted
    // only when its header exists.
    if (inclusao) return;
    // The details carry the date in the header's own transaction: all or nothing.
    AtualizaCopias(m_familia, chaveFamilia(),
                   {{u"DATAEMISSAO"_s, valorGravado(*campoPorNome(u"txtDataEmissão"_s))}});
}

void JanelaCabecalhoServicoIN86::limpaCampos() {
    // The base clears first; the zeros come after it, or they would be wiped again. The two names
    // are emptied here because they are labels beside the fields and not fields themselves.
    RegisterWindow::limpaCampos();
    for (const Montante& m : kCabecalho) setValor(utf8(m.nome), u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescriçãoParticipante"}) descreve(utf8(n), {});
}

frmMovQZFISNFSMestre::frmMovQZFISNFSMestre(QWidget* parent)
    : JanelaCabecalhoServicoIN86(FamiliaServicosProprios(), parent) {
    Config c = unitRegisterConfig(
        u"frmMovQZFISNFSMestre"_s,
        u"Cadastro Mestre de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s,
        ServiceNoteGateway::ownHeaders().config().table);
    c.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true};
    // The number is not in this list: chaveNumeroNota sets it up as the register's own key, the
    // value chave() returns. It stands in row 2, below unit and series, so the fields begin at row
    // 3.
    c.keyChain = {eloUnidade(), eloSerie()};
    chaveNumeroNota(c, 6, u"Informe o Número da Nota Fiscal de Serviço."_s, numeroServicoDigitado<6>);

    Field emissao = campoEmissao(u"Nota Fiscal de Serviço"_s);
    // The box stands outside the Enter chain: the date leads to the participant.
    emissao.next = u"txtCodParticipante"_s;
    Field cancelada{
        .name = u"chkCancelado"_s, .label = u"Nota Cancelada"_s, .column = u"CANCELADA"_s, .kind = FieldKind::Check};
    // For own notes the participant is ordinary data of the header. In the third parties' window
    // it is part of the key and comes from eloParticipante instead.
    Field participante = campoCodigoParticipante(u"txtCodParticipante"_s, u"Código do Participante"_s,
                                                 u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
                                                 u"lblDescriçãoParticipante"_s);
    participante.column = u"CODPARTICIPANTE"_s;
    participante.lookupTitle = u"Selecione um Código de Participante"_s;
    emissao.row = 3;
    cancelada.row = 3, cancelada.col = 1;
    participante.row = 4;
    c.fields = {emissao, cancelada, participante};
    c.fields += camposValores(5);
    textosCabecalho(c, u"Nota Fiscal de Serviço"_s);
    // The numbers are the rows of the fields the labels explain: unit in row 0, participant in row
    // 4.
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoParticipante"_s, 4}},
              [] { return new JanelaGeradorIN86(ConfigServicosProprios()); });
}

// Company, unit, series and number, in the order of the header table's key. The values are
// normalised again here, because the controls may still hold what was typed.
QVariantList frmMovQZFISNFSMestre::chaveFamilia() const {
    return {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s)), serieDe(valor(u"txtSerie"_s)),
            NumeroServicoDigitado(chave(), 6)};
}

bool frmMovQZFISNFSMestre::consultaDependente(const QString& nome) {
    // Only the note number has a list that depends on other fields; for other names false tells
    // the caller that nothing was opened.
    if (nome != u"txtNumeroNota"_s) return false;
    // Lists the notes of the unit in all series, with the series shown beside the number. As
    // numbers are stored with leading zeros, the descending text order puts the highest number
    // first.
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "ORDER BY 1 DESC "_s.arg(ServiceNoteGateway::ownHeaders().config().table),
             {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s))});
    return true;
}


frmMovQZFISNFSTMestre::frmMovQZFISNFSTMestre(QWidget* parent)
    : JanelaCabecalhoServicoIN86(FamiliaServicosTerceiros(), parent) {
    Config c = unitRegisterConfig(u"frmMovQZFISNFSTMestre"_s,
                                  u"Cadastro Mestre de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s,
                                  ServiceNoteGateway::thirdPartyHeaders().config().table);
    c.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true};
    // The participant belongs to the key and comes before the series, so the chain has three links
    // and everything below sits one row lower than in the own notes' window: number in row 3, date
    // in row 4.
    c.keyChain = {eloUnidade(),
                  eloParticipante([this](const QString& t) { descreve(u"lblDescriçãoParticipante"_s, t); }),
                  eloSerie()};
    chaveNumeroNota(c, 9, u"Informe o Número da Nota Fiscal de Serviço."_s, numeroServicoDigitado<9>);

    Field emissao = campoEmissao(u"Nota Fiscal de Serviço"_s);
    QVector<Field> valores = camposValores(5);
    for (Field& f : valores)
        if (f.name == u"txtBCIRRF"_s) f.hint = u"Informe o Base de Calculo de IRRF."_s;
    emissao.row = 4;
    c.fields = {emissao};
    c.fields += valores;
    textosCabecalho(c, u"Nota Fiscal de Serviço"_s);
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoParticipante"_s, 1}},
              [] { return new JanelaGeradorIN86(ConfigServicosTerceiros()); });
}

// Same as for own notes, but with the participant in third place and a number of 9 digits.
// consultaDependente relies on this order when it takes the first values as parameters.
QVariantList frmMovQZFISNFSTMestre::chaveFamilia() const {
    return {gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s)), participanteDe(valor(u"txtCodParticipante"_s)),
            serieDe(valor(u"txtSerie"_s)), NumeroServicoDigitado(chave(), 9)};
}

bool frmMovQZFISNFSTMestre::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "AND CODPARTICIPANTE = ? ORDER BY 1 DESC "_s.arg(ServiceNoteGateway::thirdPartyHeaders().config().table),
             chaveFamilia().mid(0, 3));
    return true;
}


// ================================================================ lines

JanelaItemServicoIN86::JanelaItemServicoIN86(bool terceiros, QWidget* parent)
    : JanelaNotaIN86(terceiros ? FamiliaItensServicoTerceiros() : FamiliaItensServicoProprios(), parent),
      m_terceiros(terceiros) {}

// The full key of a line: 5 values for own notes, 6 with the participant of third parties. Here
// chave() is the line number, filled to 3 digits (7 -> 007), and the note number is read from its
// own field. Callers cut this list by position, so a value added or moved changes their queries.
QVariantList JanelaItemServicoIN86::chaveFamilia() const {
    QVariantList k{gSessao().gCodigoEmp, unidadeDe(valor(u"txtUnidade"_s))};
    if (m_terceiros) k << participanteDe(valor(u"txtCodParticipante"_s));
    k << serieDe(valor(u"txtSerie"_s)) << NumeroServicoDigitado(valor(u"txtNumeroNota"_s), m_terceiros ? 9 : 6)
      << zeros(chave().trimmed(), 3);
    return k;
}

const DocumentTable& JanelaItemServicoIN86::cabecalhos() const {
    return m_terceiros ? ServiceNoteGateway::thirdPartyHeaders() : ServiceNoteGateway::ownHeaders();
}

// Takes from the key what precedes the number: company, unit and series, with the participant
// before the series for third parties. The number comes from the argument and not from the field,
// so a number under validation can be tested as passed.
std::optional<QSqlRecord> JanelaItemServicoIN86::leCabecalho(const QString& numero) const {
    QVariantList k = chaveFamilia().mid(0, m_terceiros ? 4 : 3);
    k << numero;
    return cabecalhos().read(gBancoDados(), k);
}

void JanelaItemServicoIN86::configura(Config& c) {
    const int largura = m_terceiros ? 9 : 6;
    // The link is given three steps: bring the number to its stored form, read the header by it,
    // and show the header's date once it is found.
    KeyField numeroNota = eloNumeroDaLinha(
        largura, u"Informe o Número da Nota Fiscal de Serviço."_s,
        [largura](const QString& v) { return NumeroServicoDigitado(v, largura); },
        [this](const QString& numero) { return leCabecalho(numero); },
        [this](const QSqlRecord& cabecalho) {
            mostraColuna(u"txtDataEmissão"_s, cabecalho.value(u"DATAEMISSAO"_s));
        });
    c.keyChain = {eloUnidade()};
    if (m_terceiros)
        c.keyChain << eloParticipante([this](const QString& t) { descreve(u"lblDescriçãoParticipante"_s, t); });
    // The note number has to follow unit, participant and series, because leCabecalho reads those
    // from the window to find the header.
    c.keyChain << eloSerie() << numeroNota;
    chaveLinha(c, u"Informe a linha da Nota Fiscal de Serviço."_s);

    // The line number occupies the row after the chain, hence the 1. Own notes have 3 links and
    // start their fields in row 4; third parties have 4 and start in row 5.
    const int primeira = static_cast<int>(c.keyChain.size()) + 1;
    // A line of description alone: Enter stays on the code, Tab leads on.
    Field servico = campoItemLinha(u"Código do Serviço"_s,
                                   u"Informe o Código de Serviço, no caso de não existir no cadastro e informar na "
                                   "Descrição Compl. deixar em branco. F2 - Consulta Serviços"_s,
                                   true);
    servico.column = u"SERVICO"_s;
    // A line of description alone keeps no service code at all.
    servico.storedAs = [](const QString& v) {
        // Without this case a blank code would be stored as 20 blanks.
        return v.trimmed().isEmpty() ? QVariant(QString()) : QVariant(brancos(v, 20));
    };
    Field descricao =
        campoDescricaoComplementar(u"O Código do Serviço ou a Descrição Complementar deverão ser informadas"_s);
    QVector<Field> valores;
    for (const Montante& m : kLinha) {
        Field f = noteAmount(campoValor(utf8(m.nome), utf8(m.rotulo), utf8(m.dica), QLatin1String(m.nome) == "txtValorTotalServ"),
                             utf8(m.coluna));
        if (ehTaxa(m))
            f.validator = [this](QString& v) {
                iconeFalha(MsgIcon::None);
                // A refused rate leaves here, before the base and the tax are touched.
                if (const QString msg = RegraPercentual(v); !msg.isEmpty()) return msg;
                // A rate of a new line proposes its base (the service total) and the ISS.
                const Valor taxa = typedAmount(v);
                // Proposes only while a new line is being typed and the rate is above zero, so
                // amounts already stored are not overwritten on a change. With a service total of
                // 1000.00 and a rate of 5.00 it fills a base of 1000.00 and an ISS of 50.00. The
                // discount is not deducted, and both values stay open to correction.
                if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && taxa.raw() > 0) {
                    // The total is read as it stands now; it comes before the rate in kLinha and
                    // so is normally filled in by then.
                    const QString total = valor(u"txtValorTotalServ"_s);
                    setValor(u"txtBCISS"_s, total);
                    setValor(u"txtValorISS"_s, ImpostoLinha(typedAmount(total), taxa).toDisplay(2));
                }
                return QString();
            };
        valores << f;
    }
    valores.last().next = u"@botao"_s;
    Field data = storedDate(
        campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, u"Data de Emissão da Nota Fiscal de Serviço."_s),
        u"DATAEMISSAO"_s);
    // The date belongs to the header and is shown here only as its copy, so it cannot be typed or
    // picked from a calendar.
    data.readOnly = true;
    data.calendar = false;
    data.afterButtons = true;
    // Two rows above the first field is the row of the note number (2 for own notes, 3 for third
    // parties), so the date stands beside the number it comes from.
    data.row = primeira - 2, data.col = 1;
    servico.row = primeira;
    descricao.row = primeira + 1, descricao.span = 2;
    for (int i = 0; i < valores.size(); ++i) valores[i].row = primeira + 2 + i;
    c.fields = {servico, descricao};
    c.fields += valores;
    c.fields << data;
    textosLinha(c, u"Nota Fiscal de Serviço"_s,
                u"Item da Nota Fiscal já cadastrado por outro usuário. Verifique e corrija."_s);
    if (m_terceiros) c.hintIncluir = u"Incluir um nova Nota Fiscal de Serviço no cadastro"_s;
}

// As in the header windows, the zeros follow the base's clearing. The date is emptied too, so that
// the date of the previous note does not remain on the screen.
void JanelaItemServicoIN86::limpaCampos() {
    RegisterWindow::limpaCampos();
    setValor(u"txtDataEmissão"_s, QString());
    for (const Montante& m : kLinha) setValor(utf8(m.nome), u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescriçãoParticipante", "lblDescriçãoMercadoria"}) descreve(utf8(n), {});
}

// Both kinds share one item lookup and differ in the mark they pass to it: chkNFSe for third
// parties' notes, chkNFSs for own ones.
bool JanelaItemServicoIN86::consultaF2(const QString& upperName) {
    return consultaItem(upperName, m_terceiros ? u"chkNFSe"_s : u"chkNFSs"_s);
}

bool JanelaItemServicoIN86::consultaDependente(const QString& nome) {
    if (nome != u"txtNumeroNota"_s) return false;
    // The lists offer the headers, not the lines, and take their parameters from the front of the
    // key: company and unit, plus the participant for third parties.
    const QVariantList k = chaveFamilia();
    if (m_terceiros)
        consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                 "CODPARTICIPANTE = ? ORDER BY 1 DESC "_s.arg(cabecalhos().config().table),
                 k.mid(0, 3));
    else
        consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                 "ORDER BY 1 DESC "_s.arg(cabecalhos().config().table),
                 k.mid(0, 2));
    return true;
}

// Loads the fields through the base and then looks up the names for the record's codes; the
// participant exists as a column only in the third parties' lines.
void JanelaItemServicoIN86::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // The names beside the unit, the service and the participant are no column of the line.
    descreveUnidade(r);
    descreveItem(u"lblDescriçãoMercadoria"_s, r.value(u"SERVICO"_s).toString());
    if (m_terceiros)
        descreve(u"lblDescriçãoParticipante"_s,
                 RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

QList<QPair<QString, QVariant>> JanelaItemServicoIN86::valoresGravacao() {
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    // The date shown is the header's copy, taken on an insert; later the header register keeps it.
    if (inclusaoEmCurso()) out += headerCopies(campos(), [this](const QString& nome) { return valor(nome); });
    return out;
}

frmMovQZFISNFSItem::frmMovQZFISNFSItem(QWidget* parent) : JanelaItemServicoIN86(false, parent) {
    Config c = unitRegisterConfig(
        u"frmMovQZFISNFSItem"_s,
        u"Cadastro de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s,
        ServiceNoteGateway::ownLines().config().table);
    c.buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true};
    // The configuration must be complete before montaNota receives it; configura fills in the part
    // that own and third parties' lines have in common.
    configura(c);
    // The service name stands in row 4, the first row configura gives to the fields when the chain
    // has 3 links.
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoMercadoria"_s, 4}},
              [] { return new JanelaGeradorIN86(ConfigItensServicoProprios()); });
}

frmMovQZFISNFSTItem::frmMovQZFISNFSTItem(QWidget* parent) : JanelaItemServicoIN86(true, parent) {
    Config c = unitRegisterConfig(
        u"frmMovQZFISNFSTItem"_s,
        u"Cadastro de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s,
        ServiceNoteGateway::thirdPartyLines().config().table);
    // The own notes' line window's row.
    c.buttonOrder = {.deleteBeforeChange = true, .importBeforeGenerate = true};
    configura(c);
    // With the participant in row 1 the service moves down to row 5, and its label with it. These
    // numbers must follow a change in the key chain made in configura.
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoParticipante"_s, 1}, {u"lblDescriçãoMercadoria"_s, 5}},
              [] { return new JanelaGeradorIN86(ConfigItensServicoTerceiros()); });
}

}  // namespace vexqz
