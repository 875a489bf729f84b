#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "frame/Regras.h"
#include "in86/assets/RegrasBens.h"
#include "in86/frame/CamposComplemento.h"
#include "in86/goods_notes/ArquivosComplementos.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "platform/Database.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

Valor numero(const QString& texto) { return Valor::parse(texto.trimmed()).value_or(Valor{}); }
QVariant grava(const QString& texto, int decimais) {
    return numero(texto).arredondado(decimais).toVariant(decimais);
}

}  // namespace

QVariantList frmMovQZFISNFPItemPC::chaveLinha(const QString& linha) const {
    QVariantList k{gSessao().gCodigoEmp, adm::brancos(valor(u"txtUnidade"_s), 8), valor(u"txtTipoNota"_s).left(1),
                   NumeroNotaDigitado(valor(u"txtNumeroNota"_s))};
    if (!linha.isEmpty()) k << linha;
    return k;
}

void frmMovQZFISNFPItemPC::camposImposto(QVector<Field>& campos, const QString& sufixo, const QString& nome,
                                         int linha) {
    const bool pis = sufixo == u"PIS"_s;
    const QString artigo = pis ? u"ao PIS/PASEP"_s : u"a COFINS"_s;
    Field cst = campo(u"txtSTrib"_s + sufixo, u"Código da Situação Tributária referente "_s + (pis ? u"ao PIS/PASEP"_s : u"ao COFINS"_s), 2,
                      u"Informe o Código da Situação Tributária referente "_s + (pis ? u"ao PIS/PASEP"_s : u"a COFINS"_s) +
                          u". F2- Consulta Códigos"_s);
    const QString tabela = pis ? u"QZSRFSTPis"_s : u"QZSRFSTCOFINS"_s;
    const QString desc = u"lblDescSTrib"_s + sufixo;
    cst.descriptionLabel = desc;
    cst.lookupTitle = u"Selecione um Código da Situação Tributária referente "_s + (pis ? u"ao PIS"_s : u"a COFINS"_s);
    cst.lookupSql = u"SELECT Codigo, Descricao AS Nome FROM %1 ORDER BY Codigo"_s.arg(tabela);
    cst.validator = [this, artigo, tabela, desc](QString& v) {
        descreve(desc, {});
        if (v.trimmed().isEmpty())
            return u"Código da Situação Tributária referente "_s + artigo + u" inválido. Não pode estar em branco"_s;
        v = adm::brancos(adm::tiraApostrofo(v), 2);
        const auto r = gBancoDados().first(u"SELECT Descricao FROM %1 WHERE CODIGO = ?"_s.arg(tabela), {v});
        if (!r) return u"Código da Situação Tributária referente "_s + artigo + u" não cadastrado. Verifique e corrija"_s;
        descreve(desc, r->value(0).toString());
        return QString();
    };
    const QString fPerc = u"txtPerc"_s + sufixo, fBase = u"txtBC"_s + sufixo, fQtd = u"txtBC"_s + sufixo + u"Qtd"_s,
                  fUnid = u"txtPerc"_s + sufixo + u"Qtd"_s, fValor = u"txtValor"_s + sufixo;
    auto limite = [this] { return LimiteComplemento{.total = numero(valor(u"txtValorTotalMerc"_s))}; };
    Field perc = campo(fPerc, u"Aliq. (%)"_s, 23, u"Informe a aliquota de "_s + nome + u"."_s);
    perc.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraAliquotaPercentual(v); !m.isEmpty()) return m;
        // A new complement proposes the line's total as its base, and the value.
        if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && numero(v).raw() > 0) {
            setValor(fBase, valor(u"txtValorTotalMerc"_s));
            setValor(fValor, ValorPorPercentual(numero(valor(u"txtValorTotalMerc"_s)), numero(v)).toDisplay(2));
        }
        if (modo().isEmpty() && numero(v).raw() == 0) proximoFoco(fQtd);
        return QString();
    };
    Field base = campo(fBase, u"Base de Calculo do "_s + nome, 23, u"Informe o valor da Base de Calculo para o "_s + nome + u"."_s);
    base.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraValorLimitado(v, limite()); !m.isEmpty()) return m;
        if (!modo().isEmpty()) return QString();
        if (numero(v).raw() > 0) {
            // A base in money clears the quantity pair.
            setValor(fValor, ValorPorPercentual(numero(v), numero(valor(fPerc))).toDisplay(2));
            setValor(fQtd, u"0,000"_s);
            setValor(fUnid, u"0,0000"_s);
            proximoFoco(fValor);
        }
        return QString();
    };
    Field qtd = campo(fQtd, u"Qtd. - Base de Calc. "_s + nome, 23,
                      u"Informe a quantidade – Base de cálculo do "_s + nome + u"."_s);
    qtd.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraBaseQuantidade(v); !m.isEmpty()) return m;
        if (modo().isEmpty() && numero(v).raw() > 0)
            setValor(fValor, ValorPorQuantidade(numero(v), numero(valor(fUnid))).toDisplay(2));
        return QString();
    };
    const QString de = pis ? u"do "_s : u"da "_s;
    Field unid = campo(fUnid, u"Aliq. "_s + de + nome + u" (R$)"_s, 23, u"Informe a aliquota por unidade do "_s + nome + u"."_s);
    unid.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraAliquotaUnidade(v); !m.isEmpty()) return m;
        if (modo().isEmpty() && numero(v).raw() > 0)
            setValor(fValor, ValorPorQuantidade(numero(valor(fQtd)), numero(v)).toDisplay(2));
        return QString();
    };
    Field val = campo(fValor, u"Valor "_s + de + nome, 23, u"Informe o valor do "_s + nome + u"."_s);
    val.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorLimitado(v, limite());
    };
    if (!pis) val.next = u"@botao"_s;
    cst.row = linha, cst.span = 1;
    perc.row = linha + 1, base.row = linha + 1, base.col = 1;
    qtd.row = linha + 2, unid.row = linha + 2, unid.col = 1;
    val.row = linha + 3;
    campos += {cst, perc, base, qtd, unid, val};
}

frmMovQZFISNFPItemPC::frmMovQZFISNFPItemPC(QWidget* parent) : JanelaEstoqueBase(parent) {
    Config c;
    c.windowName = u"frmMovQZFISNFPItemPC"_s;
    c.title = u"Cadastro de Complemento PIS/Cofins das Linhas das Notas Fiscais da Saída Emitidas pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFPJIPC"_s;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    KeyField tipo{.name = u"txtTipoNota"_s, .label = u"Tipo de Nota"_s, .column = u"TIPO"_s, .width = 1,
                  .pad = Pad::Blank, .hint = u"Informe o Tipo de Nota conforme opções."_s, .validator = [](QString& v) {
                      v = v.trimmed().left(1);
                      return v == u"S"_s ? QString() : u"Tipo de Nota inválido, deverá ser uma das opções oferecidas."_s;
                  }};
    KeyField numeroNota{
        .name = u"txtNumeroNota"_s, .label = u"Número da Nota Fiscal"_s, .column = u"NUMERO"_s, .width = 6,
        .pad = Pad::Zero, .hint = u"Informe o Número da Nota Fiscal."_s,
        .blankMessage = u"Número inválido, não pode ser brancos"_s, .validator = [this](QString& v) {
            v = NumeroNotaDigitado(v);
            QVariantList k = chaveLinha({});
            k[3] = v;
            const auto r = gBancoDados().first(
                u"SELECT TIPODOCUMENTO, SERIE, DATAEMISSAO FROM QZFisNFPJI WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                "TIPO = ? AND NUMERO = ? ORDER BY LINHA"_s,
                k);
            if (!r) return u"Nota Fiscal não cadastrada ou não possui itens, verifique e corrija"_s;
            setValor(u"txtTipoDocumento"_s, r->value(0).toString());
            setValor(u"txtSerie"_s, r->value(1).toString());
            setValor(u"txtDataEmissão"_s, DataNotaMostrada(r->value(2).toString()));
            descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r->value(0).toString()));
            return QString();
        },
        .lookupTitle = {}, .lookupSql = {}, .lookupParams = {}};
    c.keyChain = {eloUnidade(), tipo, numeroNota};
    c.keyColumn = u"LINHA"_s;
    c.keyWidth = 3;
    c.keyPad = Pad::Zero;
    c.keyLabel = u"Linha"_s;
    c.keyControlName = u"txtLinha"_s;
    c.keyLabelName = u"lblLinha"_s;
    c.keyHint = u"Informe a linha da Nota Fiscal."_s;
    c.blankKeyMessage = u"Número inválido, não pode ser brancos"_s;
    c.keyValidator = [this](QString& v) {
        setValor(u"txtValorTotalMerc"_s, u"0,00"_s);
        if (!adm::numerico(v)) return u"Número inválido, não pode ser brancos"_s;
        v = adm::zeros(v.trimmed(), 3);
        const auto r = gBancoDados().first(u"SELECT VALORTOTALMERC FROM QZFisNFPJI WHERE CODIGOEMP = ? AND "
                                           "CODIGOUNIDADE = ? AND TIPO = ? AND NUMERO = ? AND LINHA = ?"_s,
                                           chaveLinha(v));
        if (!r) return u"Linha não cadastrada, verifique e corrija "_s;
        setValor(u"txtValorTotalMerc"_s, Valor::fromVariant(r->value(0)).toDisplay(2));
        return QString();
    };
    Field modelo = campo(u"txtTipoDocumento"_s, u"Modelo do Documento"_s, 2, QString());
    modelo.readOnly = true;
    modelo.descriptionLabel = u"txtDescriçãoNota"_s;
    modelo.row = 1, modelo.col = 1;
    Field serie = campo(u"txtSerie"_s, u"Série"_s, 5, QString());
    serie.readOnly = true;
    serie.row = 2, serie.col = 1;
    Field data = campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, QString());
    data.readOnly = true;
    data.calendar = false;
    data.row = 3, data.col = 1;
    Field total = campo(u"txtValorTotalMerc"_s, u"Valor da Mercadoria/Serviço"_s, 23, QString());
    total.readOnly = true;
    total.row = 5;
    Field aprop = campoData(u"txtDataAprop"_s, u"Data de apropriação"_s,
                            u"Informe a data de apropriação da operação para fins de apuração das contribuições. F2 - "
                            "Consulta o Calendário."_s);
    aprop.validator = [this](QString& v) {
        return RegraDataApropriacao(v, valor(u"txtDataEmissão"_s), DataServidor().date());
    };
    aprop.row = 5, aprop.col = 1;
    c.fields = {modelo, serie, data, total, aprop};
    camposImposto(c.fields, u"PIS"_s, u"PIS"_s, 6);
    camposImposto(c.fields, u"COFINS"_s, u"COFINS"_s, 10);
    c.hintIncluir = u"Incluir um novo complemento da linha da Nota Fiscal no cadastro"_s;
    c.hintAlterar = u"Alterar os dados do complemento da linha da Nota Fiscal"_s;
    c.hintExcluir = u"Excluir o complemento da linha da Nota Fiscal do cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"000"_s;
    c.wrapHigh = u"999"_s;
    c.duplicateMessage = u"Complemento já cadastrado por outro usuário. Verifique e corrija."_s;
    c.deleteRefusedMessage = u"Complemento não foi excluído, verifique e corrija."_s;
    build(c);
    rotulo(u"lblDescUnidade"_s, 0);
    botoesArquivo([] { return new JanelaGeradorIN86(ConfigComplementoSaida()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

void frmMovQZFISNFPItemPC::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const QString& t : {u"PIS"_s, u"COFINS"_s}) {
        setValor(u"txtPerc"_s + t, u"0,0000"_s);
        setValor(u"txtBC"_s + t, u"0,00"_s);
        setValor(u"txtBC"_s + t + u"Qtd"_s, u"0,000"_s);
        setValor(u"txtPerc"_s + t + u"Qtd"_s, u"0,0000"_s);
        setValor(u"txtValor"_s + t, u"0,00"_s);
        descreve(u"lblDescSTrib"_s + t, {});
    }
    for (const char* n : {"txtTipoDocumento", "txtSerie", "txtDataEmissão"}) setValor(QString::fromUtf8(n), {});
    setValor(u"txtValorTotalMerc"_s, u"0,00"_s);
    descreve(u"lblDescUnidade"_s, {});
    descreve(u"txtDescriçãoNota"_s, {});
}

void frmMovQZFISNFPItemPC::carregaRegistro(const QSqlRecord& r) {
    setValor(u"txtUnidade"_s, r.value(u"CODIGOUNIDADE"_s).toString());
    setValor(u"txtTipoNota"_s, r.value(u"TIPO"_s).toString());
    setValor(u"txtNumeroNota"_s, r.value(u"NUMERO"_s).toString());
    setValor(u"txtLinha"_s, r.value(u"LINHA"_s).toString());
    setValor(u"txtTipoDocumento"_s, r.value(u"TIPODOCUMENTO"_s).toString());
    setValor(u"txtSerie"_s, r.value(u"SERIE"_s).toString());
    setValor(u"txtDataEmissão"_s, DataNotaMostrada(r.value(u"DATAEMISSAO"_s).toString()));
    setValor(u"txtDataAprop"_s, DataNotaMostrada(r.value(u"DATAAPROP"_s).toString()));
    for (const QString& t : {u"PIS"_s, u"COFINS"_s}) {
        setValor(u"txtSTrib"_s + t, r.value(u"STRIB"_s + t).toString());
        setValor(u"txtPerc"_s + t, Valor::fromVariant(r.value(u"ALIQ"_s + t)).toDisplay(4));
        setValor(u"txtBC"_s + t, Valor::fromVariant(r.value(u"BASECALC"_s + t)).toDisplay(2));
        setValor(u"txtBC"_s + t + u"Qtd"_s, Valor::fromVariant(r.value(u"QTDBASECALC"_s + t)).toDisplay(3));
        setValor(u"txtPerc"_s + t + u"Qtd"_s, Valor::fromVariant(r.value(u"QTDALIQ"_s + t)).toDisplay(4));
        setValor(u"txtValor"_s + t, Valor::fromVariant(r.value(u"VALOR"_s + t)).toDisplay(2));
        const auto d = gBancoDados().first(
            u"SELECT Descricao FROM %1 WHERE CODIGO = ?"_s.arg(t == u"PIS"_s ? u"QZSRFSTPis"_s : u"QZSRFSTCOFINS"_s),
            {r.value(u"STRIB"_s + t)});
        descreve(u"lblDescSTrib"_s + t, d ? d->value(0).toString() : QString());
    }
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, r.value(u"CODIGOUNIDADE"_s).toString(), QString()));
    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
}

QList<QPair<QString, QVariant>> frmMovQZFISNFPItemPC::valoresGravacao() {
    QList<QPair<QString, QVariant>> out{{u"TIPODOCUMENTO"_s, adm::brancos(valor(u"txtTipoDocumento"_s), 2)},
                                        {u"SERIE"_s, adm::brancos(valor(u"txtSerie"_s), 5)},
                                        {u"DATAEMISSAO"_s, DataParaGravar(valor(u"txtDataEmissão"_s))},
                                        {u"DATAAPROP"_s, DataParaGravar(valor(u"txtDataAprop"_s))}};
    for (const QString& t : {u"PIS"_s, u"COFINS"_s})
        out << qMakePair(u"STRIB"_s + t, QVariant(adm::brancos(valor(u"txtSTrib"_s + t), 2)))
            << qMakePair(u"ALIQ"_s + t, grava(valor(u"txtPerc"_s + t), 4))
            << qMakePair(u"BASECALC"_s + t, grava(valor(u"txtBC"_s + t), 2))
            << qMakePair(u"QTDBASECALC"_s + t, grava(valor(u"txtBC"_s + t + u"Qtd"_s), 3))
            << qMakePair(u"QTDALIQ"_s + t, grava(valor(u"txtPerc"_s + t + u"Qtd"_s), 4))
            << qMakePair(u"VALOR"_s + t, grava(valor(u"txtValor"_s + t), 2));
    return out;
}

}  // namespace vexqz
