/*
 * Runs the window that records PIS and COFINS data for one line of a note, for the kinds of line
 * key named by ChaveLinhaNota. The constructor builds the key chain, the tax fields and the shown
 * copies from a LineComplementConfig. While the key is typed, validaNota finds the note and shows
 * its emission date, then the line's validator finds the line and shows its total. The tax and
 * date validators read those two controls back, so the controls are the shared state and the key
 * comes first. carregaRegistro fetches the total again when a stored complement is shown.
 */
#include "in86/frame/ComplementoItem.h"
#include "in86/frame/In86Window.h"

#include <QKeyEvent>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "frame/FieldControls.h"
#include "in86/assets/RegrasBens.h"
#include "in86/frame/CamposComplemento.h"
#include "in86/frame/NoteComplementConfig.h"
#include "in86/frame/NoteFields.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "platform/Database.h"
#include "tools/frmGridSele.h"
#include "common/TextoArquivo.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

QString NumeroNotaComplemento(const QString& texto, int largura) {
    return ZerosEsquerda(texto, largura);
}

}  // namespace vexqz::in86

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ChaveLinhaNota, in86::columnList, in86::headerCopies, in86::kCodigoBranco,
    in86::keyNames, in86::LimiteComplemento, in86::LineComplementConfig, in86::noteAmount,
    in86::noteTypeLink, in86::NumeroNotaComplemento, in86::offerNoteType, in86::placeBeside,
    in86::RegraAliquotaPercentual, in86::RegraAliquotaUnidade, in86::RegraBaseQuantidade,
    in86::RegraDataApropriacao, in86::RegraDataNota, in86::RegraValorLimitado, in86::storedDate,
    in86::typedAmount, in86::ValorPorPercentual, in86::ValorPorQuantidade;

namespace {

const QString kNumeroInvalido = u"Número inválido, não pode ser brancos"_s;

// The three credit parts of a tax: field, column and caption after "Valor Crédito <tax> ".
struct ParteCredito {
    // The tax name closes both names: "TE" with PIS makes the field txtValorTEPIS and the column
    // VALORTEPIS.
    const char* campo;
    const char* coluna;
    const char* receita;
};
// Drives both the making of the fields in camposImposto and their reset in limpaCampos. A fourth
// entry would also need the 7 rows counted as blocos in the constructor to become 8.
const ParteCredito kPartes[] = {
    {"TE", "VALORTE", "vinculado à receita de exportação"},
    {"TI", "VALORTI", "vinculado à receita tributada no mercado interno"},
    {"NTI", "VALORNTI", "vinculado à receita não-tributada do mercado interno"},
};

}  // namespace

// One source for the zero filling, the field's width and the bounds in eloNumero, so the three
// agree.
int ComplementoItem::larguraNumero() const { return m_cc.lineKey == ChaveLinhaNota::ServicoTerceiros ? 9 : 6; }

// Asked by the constructor for the key chain and by chaveLinha for the values, which keeps the two
// lists in step.
bool ComplementoItem::temParticipante() const {
    return m_cc.lineKey == ChaveLinhaNota::Terceiros || m_cc.lineKey == ChaveLinhaNota::ServicoTerceiros;
}

// For Propria txtSerie still exists, but as a copy that validaNota fills from the note's first
// line.
bool ComplementoItem::temSerieNaChave() const { return m_cc.lineKey != ChaveLinhaNota::Propria; }

QStringList ComplementoItem::colunasChave() const {
    // The line's key between the company and the line number.
    QStringList k = keyNames(*m_cc.lines, 1);
    // Drops the line number: carregaRegistro puts LINHA back itself, and validaNota does without
    // it to reach the whole note.
    k.removeLast();
    return k;
}

// These names are also the endings of controls and columns, as in txtBCPIS and STRIBCOFINS, so
// they cannot be changed for display alone.
QStringList ComplementoItem::impostos() const { return {u"PIS"_s, u"COFINS"_s}; }

// Reads the key from the controls in the order of the line table's key. Terceiros gives seven
// values: company, unit, participant, model, series, number, line; Propria gives five: company,
// unit, type, number, line. Callers count on this order: validaNota drops the last value and
// consultaChave takes the unit at index 1.
QVariantList ComplementoItem::chaveLinha() const {
    auto texto = [this](const QString& nome, int largura) {
        return brancos(tiraApostrofo(valor(nome)), largura);
    };
    QVariantList k{gSessao().gCodigoEmp, texto(u"txtUnidade"_s, 8)};
    if (m_cc.lineKey == ChaveLinhaNota::Propria) k << valor(u"txtTipoNota"_s).trimmed().left(1);
    if (temParticipante()) k << texto(u"txtCodParticipante"_s, 14);
    if (m_cc.lineKey == ChaveLinhaNota::Terceiros) k << texto(u"txtTipoDocumento"_s, 2);
    if (temSerieNaChave()) k << texto(u"txtSerie"_s, 5);
    k << NumeroNotaComplemento(valor(u"txtNumeroNota"_s), larguraNumero());
    // Stays last, because validaNota and the line's validator remove or replace the last value.
    k << zeros(chave().trimmed(), 3);
    return k;
}

// Shows the stored date through the field's own definition. campoPorNome is dereferenced
// unchecked, so the field must already be in the window.
void ComplementoItem::mostraEmissao(const QVariant& gravada) {
    setValor(u"txtDataEmissão"_s, fields::shown(*campoPorNome(u"txtDataEmissão"_s), gravada));
    // A stored emission date that is no date, or lies ahead, is told; the header register
    // corrects it. It does not stop the complement.
    QString d = valor(u"txtDataEmissão"_s);
    // d is a local copy, so the rule can rewrite it without touching the field. A blank date
    // brings no message here; RegraDataApropriacao refuses later, while no valid emission date is
    // shown.
    if (!d.trimmed().isEmpty()) {
        const QString m = RegraDataNota(d, QString(), DataServidor().date());
        if (!m.isEmpty()) DialogService::instance().message(this, m, MsgIcon::Warning);
    }
}

QString ComplementoItem::validaNota(QString& v) {
    v = NumeroNotaComplemento(v, larguraNumero());
    // The control may still hold the text as typed, so the list from chaveLinha gets its number
    // replaced by v.
    QVariantList k = chaveLinha();
    k.removeLast();              // the line
    k.last() = v;                // the number as just normalised
    if (m_cc.lineKey == ChaveLinhaNota::Propria) {
        // The note must have lines: its first line gives the copies shown.
        const DocumentTable& linhas = *m_cc.lines;
        // The condition's columns and k have to match one to one: company, then unit, type and
        // number. The lowest LINHA comes first, and only that row is read.
        const auto r = gBancoDados().first(
            u"SELECT %1 FROM %2 WHERE %3 ORDER BY LINHA"_s.arg(
                columnList(linhas), linhas.config().table, Table::condition(QStringList{u"CODIGOEMP"_s} + colunasChave())),
            k);
        if (!r) return u"Nota Fiscal não cadastrada ou não possui itens, verifique e corrija"_s;
        const QString modelo = r->value(u"TIPODOCUMENTO"_s).toString();
        // Model and series are no part of this kind of key, so they are taken from the line found
        // and not from what was typed.
        setValor(u"txtTipoDocumento"_s, modelo);
        setValor(u"txtSerie"_s, r->value(u"SERIE"_s).toString());
        descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(modelo));
        mostraEmissao(r->value(u"DATAEMISSAO"_s));
        return {};
    }
    // The other kinds ask the note's header by the same values, so a note without lines passes
    // here and is refused at the line number.
    const auto r = m_cc.header->read(gBancoDados(), k);
    if (!r) return u"Nota Fiscal não cadastrada, verifique e corrija"_s;
    mostraEmissao(r->value(u"DATAEMISSAO"_s));
    return {};
}

// Empty means that the line does not exist; a line worth nothing gives "0,00". The line's
// validator refuses the empty answer, while carregaRegistro shows it as "0,00".
QString ComplementoItem::totalLinha(const QVariantList& k) const {
    const auto r = m_cc.lines->read(gBancoDados(), k);
    return r ? Valor::fromVariant(r->value(m_cc.totalColumn)).toDisplay(2) : QString();
}

RegisterWindow::KeyField ComplementoItem::eloNumero() {
    return {.name = u"txtNumeroNota"_s, .label = u"Número da Nota Fiscal"_s, .column = u"NUMERO"_s,
            .width = larguraNumero(), .pad = Pad::Zero, .hint = m_cc.numberHint, .blankMessage = kNumeroInvalido,
            .validator = [this](QString& v) { return validaNota(v); },
            .wrapLow = QString(larguraNumero(), u'0'), .wrapHigh = QString(larguraNumero(), u'9')};
}

// Appends one tax's fields to campos, starting at row linha: CST, percent pair, quantity pair,
// value, and the three credit parts when the configuration asks for them. The validators capture
// names and texts by value, since these locals are gone when a field is checked.
void ComplementoItem::camposImposto(QVector<Field>& campos, const QString& sufixo, int linha) {
    const bool pis = sufixo == u"PIS"_s;
    const QString artigo = pis ? u"ao PIS/PASEP"_s : u"a COFINS"_s;
    const QString tabela = pis ? u"QZSRFSTPis"_s : u"QZSRFSTCOFINS"_s;
    const QString desc = u"lblDescSTrib"_s + sufixo;
    Field cst = campo(u"txtSTrib"_s + sufixo,
                      u"Código da Situação Tributária referente "_s + (pis ? u"ao PIS/PASEP"_s : u"ao COFINS"_s), 2,
                      u"Informe o Código da Situação Tributária referente "_s + artigo + u". F2- Consulta Códigos"_s);
    cst.descriptionLabel = desc;
    cst.column = u"STRIB"_s + sufixo;
    cst.pad = Pad::Blank;
    cst.lookupTitle = u"Selecione um Código da Situação Tributária referente "_s + (pis ? u"ao PIS"_s : u"a COFINS"_s);
    cst.lookupSql = u"SELECT Codigo, Descricao AS Nome FROM %1 ORDER BY Codigo"_s.arg(tabela);
    // The description goes first, so a refused code leaves no name of an earlier one. The code is
    // put in its two-character form before the query, and the field keeps that form.
    cst.validator = [this, artigo, tabela, desc](QString& v) {
        descreve(desc, {});
        if (v.trimmed().isEmpty())
            return u"Código da Situação Tributária referente "_s + artigo + u" inválido. Não pode estar em branco"_s;
        v = brancos(tiraApostrofo(v), 2);
        const auto r = gBancoDados().first(u"SELECT Descricao FROM %1 WHERE CODIGO = ?"_s.arg(tabela), {v});
        if (!r) return u"Código da Situação Tributária referente "_s + artigo + u" não cadastrado. Verifique e corrija"_s;
        descreve(desc, r->value(0).toString());
        return QString();
    };
    // The names cross: txtBCPISQtd is the quantity and txtPercPISQtd is the rate per unit, stored
    // in QTDBASECALCPIS and QTDALIQPIS.
    const QString fPerc = u"txtPerc"_s + sufixo, fBase = u"txtBC"_s + sufixo, fQtd = u"txtBC"_s + sufixo + u"Qtd"_s,
                  fUnid = u"txtPerc"_s + sufixo + u"Qtd"_s, fValor = u"txtValor"_s + sufixo;
    // A lambda, so that the total is read when a field is checked; while the fields are being
    // built no line has been found yet.
    auto limite = [this] { return LimiteComplemento{.total = typedAmount(valor(u"txtValorTotalMerc"_s))}; };
    const QString de = pis ? u"do "_s : u"da "_s;
    const QString paraO = pis ? u"para o "_s : u"para a "_s;
    Field perc = noteAmount(campo(fPerc, u"Aliq. (%)"_s, 23, u"Informe a aliquota de "_s + sufixo + u"."_s),
                            u"ALIQ"_s + sufixo, 4);
    perc.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraAliquotaPercentual(v); !m.isEmpty()) return m;
        // A new complement proposes the line's total as its base, and the value.
        if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && typedAmount(v).raw() > 0) {
            // Replaces the base and the value on screen: with a line total of 1000,00 and a rate
            // of 1,65 the base becomes 1000,00 and the value 16,50. A rate of zero leaves both as
            // they are.
            setValor(fBase, valor(u"txtValorTotalMerc"_s));
            setValor(fValor, ValorPorPercentual(typedAmount(valor(u"txtValorTotalMerc"_s)), typedAmount(v)).toDisplay(2));
        }
        // A zero rate points the focus to the quantity base, passing over the base in money.
        if (modo().isEmpty() && typedAmount(v).raw() == 0) proximoFoco(fQtd);
        return QString();
    };
    Field base = noteAmount(campo(fBase, (pis ? u"Base de Calculo do PIS"_s : u"Base de Calculo do COFINS"_s), 23,
                                  u"Informe o valor da Base de Calculo "_s + paraO + sufixo + u"."_s),
                            u"BASECALC"_s + sufixo);
    base.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraValorLimitado(v, limite()); !m.isEmpty()) return m;
        // With a modo set, the field is checked and nothing is proposed, so amounts already there
        // are kept.
        if (!modo().isEmpty()) return QString();
        if (typedAmount(v).raw() > 0) {
            // The percent pair excludes the quantity pair.
            setValor(fValor, ValorPorPercentual(typedAmount(v), typedAmount(valor(fPerc))).toDisplay(2));
            setValor(fQtd, u"0,000"_s);
            setValor(fUnid, u"0,0000"_s);
            proximoFoco(fValor);
        }
        return QString();
    };
    Field qtd = noteAmount(campo(fQtd, u"Qtd. - Base de Calc. "_s + sufixo, 23,
                                 u"Informe a quantidade – Base de cálculo "_s + de + sufixo +
                                     u", caso tenha optado por apurar com base na quantidade de produto vendida."_s),
                           u"QTDBASECALC"_s + sufixo, 3);
    // Quantity and rate per unit each recompute the value from the pair, so it comes right
    // whichever is typed last: 10,000 at 0,5000 gives 5,00. A zero typed in one of them leaves the
    // value alone.
    qtd.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraBaseQuantidade(v); !m.isEmpty()) return m;
        if (modo().isEmpty() && typedAmount(v).raw() > 0)
            setValor(fValor, ValorPorQuantidade(typedAmount(v), typedAmount(valor(fUnid))).toDisplay(2));
        return QString();
    };
    Field unid = noteAmount(
        campo(fUnid, u"Aliq. "_s + de + sufixo + u" (R$)"_s, 23,
              u"Informe o valor da alíquota "_s + (pis ? u"de "_s : u"da "_s) + sufixo +
                  u" expressa em reais, para apuração sobre a base de cálculo expressa em quantidade."_s),
        u"QTDALIQ"_s + sufixo, 4);
    unid.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraAliquotaUnidade(v); !m.isEmpty()) return m;
        if (modo().isEmpty() && typedAmount(v).raw() > 0)
            setValor(fValor, ValorPorQuantidade(typedAmount(valor(fQtd)), typedAmount(v)).toDisplay(2));
        return QString();
    };
    Field val = noteAmount(campo(fValor, u"Valor "_s + de + sufixo, 23,
                                 u"Informe o valor total "_s + (pis ? u"de "_s : u"da "_s) + sufixo + u"."_s),
                           u"VALOR"_s + sufixo);
    // The value is held against the line's total, not against base times rate, so a corrected
    // amount is accepted up to that total.
    val.validator = [=, this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorLimitado(v, limite());
    };
    // Four rows are used, linha to linha + 3, and the credit parts take three more; blocos in the
    // constructor counts on 4 and 7.
    cst.row = linha;
    perc.row = linha + 1, base.row = linha + 1, base.col = 1;
    qtd.row = linha + 2, unid.row = linha + 2, unid.col = 1;
    val.row = linha + 3;
    // The check before a write takes the rate per unit before the quantity base; Enter and
    // Tab go through the quantity base first (the tab order is set after the build).
    base.next = fQtd;
    qtd.next = fUnid;
    unid.next = fValor;
    campos += {cst, perc, base, unid, qtd, val};
    if (!m_cc.creditParts) return;
    // The credit parts are bounded each by the line's total alone: nothing ties them to the
    // tax's value, to each other or to the CST.
    const QString imposto = pis ? u"PIS/Pasep"_s : u"Cofins"_s;
    int r = linha + 4;
    for (const ParteCredito& p : kPartes) {
        const QString texto = u"Valor Crédito "_s + imposto + u" "_s + QString::fromUtf8(p.receita);
        Field f = noteAmount(
            campo(u"txtValor"_s + QString::fromLatin1(p.campo) + sufixo, texto, 23, u"Informe o "_s + texto + u"."_s),
            QString::fromLatin1(p.coluna) + sufixo);
        f.validator = [=, this](QString& v) {
            iconeFalha(MsgIcon::None);
            return RegraValorLimitado(v, limite());
        };
        f.row = r++;
        campos += f;
    }
}

ComplementoItem::ComplementoItem(const LineComplementConfig& cc, QWidget* parent)
    : UnitRegisterWindow(parent), m_cc(cc) {
    Config c;
    c.windowName = cc.windowName;
    c.buttonOrder = cc.buttonOrder;
    c.title = cc.title;
    c.table = cc.table->config().table;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    c.keyChain = {eloUnidade()};
    if (cc.lineKey == ChaveLinhaNota::Propria) {
        c.keyChain << noteTypeLink(cc.noteType);
        // Its one type is the last there is: "previous" restarts from it.
        c.keyChain.last().wrapHigh = cc.noteType;
    }
    if (temParticipante()) {
        // Third-party services accept only participants found in QZCadastroPJPF for the company;
        // for Terceiros the code passes without that query, and the name is just shown.
        const bool registrado = cc.lineKey == ChaveLinhaNota::ServicoTerceiros;
        c.keyChain << KeyField{
            .name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
            .width = 14, .pad = Pad::Blank, .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
            .blankMessage = kCodigoBranco, .validator = [this, registrado](QString& v) {
                v = brancos(tiraApostrofo(v), 14);
                const QString nome = RazaoSocialParticipanteIN86(v, QString());
                descreve(u"lblDescriçãoParticipante"_s, nome);
                if (!registrado) return QString();
                const auto r = gBancoDados().first(
                    u"SELECT 1 FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"_s,
                    {gSessao().gCodigoEmp, v});
                return r ? QString() : u"Código do Participante não cadastrado. Verifique e corrija"_s;
            }};
    }
    if (cc.lineKey == ChaveLinhaNota::Terceiros) {
        c.keyChain << KeyField{
            .name = u"txtTipoDocumento"_s, .label = u"Modelo do Documento"_s, .column = u"TIPODOCUMENTO"_s, .width = 2,
            .pad = Pad::Blank,
            .hint = u"Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- Consulta Códigos de "
                    "Modelos"_s,
            .blankMessage = kCodigoBranco, .validator = [this](QString& v) {
                // A model without a row is accepted: the note look-up decides.
                descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(v));
                return QString();
            }};
    }
    if (temSerieNaChave())
        c.keyChain << KeyField{.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5,
                               .pad = Pad::Blank, .hint = u"Informe a Série/Subsérie do Documento "_s};
    c.keyChain << eloNumero();
    // With Terceiros the chain has five links, so the emission date is on row 6, the appropriation
    // date on row 7 and PIS starts at row 8; COFINS follows at 12, or at 15 with credit parts.
    const int linhaChave = int(c.keyChain.size());

    c.keyColumn = u"LINHA"_s;
    c.keyWidth = 3;
    c.keyPad = Pad::Zero;
    c.keyLabel = u"Linha"_s;
    c.keyControlName = u"txtLinha"_s;
    c.keyLabelName = u"lblLinha"_s;
    c.keyHint = cc.lineHint;
    c.blankKeyMessage = kNumeroInvalido;
    // The total is set to zero before the checks, so a refused line does not leave the limit of
    // the previous one. Then the line number is filled to three digits and put in place of the
    // last key value, since the control may still show the raw text.
    c.keyValidator = [this](QString& v) {
        setValor(u"txtValorTotalMerc"_s, u"0,00"_s);
        if (!numerico(v)) return kNumeroInvalido;
        v = zeros(v.trimmed(), 3);
        QVariantList k = chaveLinha();
        k.last() = v;
        const QString total = totalLinha(k);
        if (total.isEmpty()) return u"Linha não cadastrada, verifique e corrija "_s;
        setValor(u"txtValorTotalMerc"_s, total);
        return QString();
    };

    Field aprop = storedDate(campoData(u"txtDataAprop"_s, u"Data de apropriação"_s,
                                     u"Informe a data de apropriação da operação para fins de apuração das "
                                     "contribuições. F2 - Consulta o Calendário."_s),
                           u"DATAAPROP"_s);
    // Reads the emission date from its control at the time of the check, so the note has to be
    // found first.
    aprop.validator = [this](QString& v) {
        return RegraDataApropriacao(v, valor(u"txtDataEmissão"_s), DataServidor().date());
    };
    aprop.row = linhaChave + 2;
    c.fields = {aprop};
    const int blocos = cc.creditParts ? 7 : 4;
    camposImposto(c.fields, u"PIS"_s, linhaChave + 3);
    camposImposto(c.fields, u"COFINS"_s, linhaChave + 3 + blocos);
    // Set while the last tax field is still the end of the list; after the shown fields are added,
    // last() would be one of those.
    c.fields.last().next = u"@botao"_s;

    // Shown only: what the note and the line hold.
    if (cc.lineKey == ChaveLinhaNota::Propria) c.fields << modeloSerieMostrados();
    Field data = storedDate(campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, QString()), u"DATAEMISSAO"_s);
    data.readOnly = true;
    data.disabled = true;
    data.calendar = false;
    data.row = linhaChave + 1;
    // No column is named here, as the total belongs to the line's own table; the line's validator
    // and carregaRegistro fill it through totalLinha.
    Field total = campo(u"txtValorTotalMerc"_s, cc.totalLabel, 23, QString());
    total.kind = FieldKind::Amount;  // right-aligned among the amounts
    total.readOnly = true;
    total.afterButtons = true;
    total.row = linhaChave + 1, total.col = 1;
    c.fields << data << total;

    c.hintIncluir = cc.includeHint;
    c.hintAlterar = cc.changeHint;
    c.hintExcluir = cc.deleteHint;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"000"_s;
    c.wrapHigh = u"999"_s;
    c.duplicateMessage = u"Complemento já cadastrado por outro usuário. Verifique e corrija."_s;
    c.deleteRefusedMessage = u"Complemento não foi excluído, verifique e corrija."_s;
    build(c);
    for (const QString& t : impostos()) {
        setTabOrder(controle(u"txtBC"_s + t), controle(u"txtBC"_s + t + u"Qtd"_s));
        setTabOrder(controle(u"txtBC"_s + t + u"Qtd"_s), controle(u"txtPerc"_s + t + u"Qtd"_s));
    }
    // The CST descriptions are long: they wrap instead of widening the window past the screen.
    for (const QString& t : impostos())
        if (auto* d = findChild<QLabel*>(u"lblDescSTrib"_s + t)) {
            d->setWordWrap(true);
            setLeastHeight(d, 2 * d->fontMetrics().lineSpacing());
        }
    // The long captions (the credit parts, the CSTs) wrap in two lines, and the model's
    // description stands beside its code: the window keeps a width that fits the screen.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() && l->text().size() > 44) wrapInto(l, 2);
    if (cc.lineKey == ChaveLinhaNota::Propria) {
        offerNoteType(this, cc.noteType);
        placeBeside(layoutCampos(), controle(u"txtTipoDocumento"_s), controle(u"txtDescriçãoNota"_s));
    }
    // The numbers match the place of each code in the key chain: unit 0, participant 1 and, for
    // Terceiros, model 2.
    rotulo(u"lblDescUnidade"_s, 0);
    if (temParticipante()) rotulo(u"lblDescriçãoParticipante"_s, 1);
    if (cc.lineKey == ChaveLinhaNota::Terceiros) rotulo(u"txtDescriçãoNota"_s, 2);

    QPushButton* importar = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* gerar = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    connect(importar, &QPushButton::clicked, this, [this] { frmGridSele::abre(this); });
    connect(gerar, &QPushButton::clicked, this, [this] {
        // An empty fileWindow, or one that answers null, makes the click do nothing.
        if (QWidget* w = m_cc.fileWindow ? m_cc.fileWindow() : nullptr) abreSubJanela(this, w);
    });
    // Gives the amounts their zeros before a first key is typed. Called from a constructor,
    // limpaCampos is this class's version even when a derived class overrides it.
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

void ComplementoItem::excluir() {
    // The window is cleared only when the row went; a refused delete keeps what it shows.
    bool feito = false;
    // The same object is on both ends, so the slot runs at once and feito is known when excluir
    // returns. The connection is undone before the method ends because the lambda refers to a
    // local variable.
    const auto c = connect(this, &RegisterWindow::gravado, this, [&feito] { feito = true; });
    UnitRegisterWindow::excluir();
    disconnect(c);
    if (feito) limpar();
}

void ComplementoItem::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const QString& t : impostos()) {
        // Each zero has its field's decimals: four for rates, three for the quantity, two for
        // money.
        setValor(u"txtPerc"_s + t, u"0,0000"_s);
        setValor(u"txtBC"_s + t, u"0,00"_s);
        setValor(u"txtBC"_s + t + u"Qtd"_s, u"0,000"_s);
        setValor(u"txtPerc"_s + t + u"Qtd"_s, u"0,0000"_s);
        setValor(u"txtValor"_s + t, u"0,00"_s);
        if (m_cc.creditParts)
            for (const ParteCredito& p : kPartes) setValor(u"txtValor"_s + QString::fromLatin1(p.campo) + t, u"0,00"_s);
        descreve(u"lblDescSTrib"_s + t, {});
    }
    setValor(u"txtDataEmissão"_s, {});
    // For Propria model and series are shown copies and are emptied here; in the kinds that type
    // them they are key links and are left to the base class.
    if (m_cc.lineKey == ChaveLinhaNota::Propria) {
        setValor(u"txtTipoDocumento"_s, {});
        setValor(u"txtSerie"_s, {});
    }
    setValor(u"txtValorTotalMerc"_s, u"0,00"_s);
    for (const char* n : {"lblDescUnidade", "txtDescriçãoNota", "lblDescriçãoParticipante"}) descreve(QString::fromUtf8(n), {});
}

void ComplementoItem::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // Not columns of the complement: the total of the line, shown however the complement was
    // reached (a browse too) since the bases and values are weighed against it, and the names
    // beside the codes.
    QVariantList linha{gSessao().gCodigoEmp};
    // The key comes from the record and not from the controls, in the same order as chaveLinha:
    // company, key columns, line.
    for (const QString& col : colunasChave()) linha << r.value(col);
    linha << r.value(u"LINHA"_s);
    const QString total = totalLinha(linha);
    // A line that is gone counts as 0,00, and RegraValorLimitado then refuses a base or value
    // above zero.
    setValor(u"txtValorTotalMerc"_s, total.isEmpty() ? u"0,00"_s : total);
    for (const QString& t : impostos()) {
        const auto d = gBancoDados().first(
            u"SELECT Descricao FROM %1 WHERE CODIGO = ?"_s.arg(t == u"PIS"_s ? u"QZSRFSTPis"_s : u"QZSRFSTCOFINS"_s),
            {r.value(u"STRIB"_s + t)});
        descreve(u"lblDescSTrib"_s + t, d ? d->value(0).toString() : QString());
    }
    descreveUnidade(r);
    if (m_cc.lineKey == ChaveLinhaNota::Propria || m_cc.lineKey == ChaveLinhaNota::Terceiros)
        descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
    if (temParticipante())
        descreve(u"lblDescriçãoParticipante"_s,
                 RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), QString()));
}

QList<QPair<QString, QVariant>> ComplementoItem::valoresGravacao() {
    // On an inclusion the copies are read from the controls, which validaNota filled when the note
    // was found.
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    // The note's copies are taken when the complement is added; the header register keeps
    // them in step afterwards.
    if (inclusaoEmCurso()) out += headerCopies(campos(), [this](const QString& nome) { return valor(nome); });
    return out;
}

bool ComplementoItem::consultaChave(const QString& nome) {
    // The lists follow the key typed so far.
    const QVariantList k = chaveLinha();
    const QString empresa = gSessao().gCodigoEmp;
    const QString cab = m_cc.header->config().table;
    const QString numeros = u"Selecione um Número de Nota Fiscal"_s;
    switch (m_cc.lineKey) {
    case ChaveLinhaNota::Propria:
        if (nome != u"txtNumeroNota"_s) return false;
        consulta(nome, numeros,
                 u"SELECT Numero as Codigo, TipoDocumento AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                 "AND TIPO = ? ORDER BY 1 DESC"_s.arg(cab),
                 {empresa, k.at(1), m_cc.noteType});
        return true;
    case ChaveLinhaNota::Terceiros:
        return consultaChaveTerceiros(nome, cab, k);
    case ChaveLinhaNota::ServicoPropria:
        if (nome != u"txtNumeroNota"_s) return false;
        consulta(nome, numeros,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                 "ORDER BY 1 DESC"_s.arg(cab),
                 {empresa, k.at(1)});
        return true;
    case ChaveLinhaNota::ServicoTerceiros:
        if (nome == u"txtCodParticipante"_s) {
            consulta(nome, u"Selecione um Código de Participante"_s,
                     u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE CODIGOEMP = ? "
                     "ORDER BY CodParticipante"_s,
                     {empresa});
        } else if (nome == u"txtNumeroNota"_s) {
            // The first three key values are company, unit and participant, matching the three
            // question marks.
            consulta(nome, numeros,
                     u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                     "CODPARTICIPANTE = ? ORDER BY 1 DESC"_s.arg(cab),
                     k.mid(0, 3));
        } else {
            return false;
        }
        return true;
    }
    return false;
}

bool ComplementoItem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Returning true stops the event, so the base class does not act on the same F2. The
        // object name is compared with the names given to the key links.
        if (w && consultaChave(w->objectName())) return true;
    }
    return UnitRegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
