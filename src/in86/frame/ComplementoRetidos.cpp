/*
 * Builds and runs a register window for the taxes withheld on a note: a chain of key fields ending
 * in the note number, the note's date and total for display, and a rate, base and value per tax.
 * The constructor turns the configuration into fields and validators, calls build, then rearranges
 * the controls it finds by name. Confirming the number reads the note header and writes its total
 * into a field, from which the tax validators read their limit. Reading, deleting and browsing
 * share one key, made from m_elos by colunasChave and valoresChave, which must stay in step.
 */
#include "in86/frame/ComplementoRetidos.h"

#include <QApplication>
#include <QKeyEvent>
#include <limits>

#include "common/Consultas.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/FormWindow.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "in86/assets/RegrasBens.h"
#include "in86/frame/CamposComplemento.h"
#include "in86/frame/NoteComplementConfig.h"
#include "in86/frame/NoteFields.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "tools/frmGridSele.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {
// Lets RegraValorLimitado also check amounts without a ceiling: the total is the largest raw value
// a 64-bit integer can hold.
const LimiteComplemento kSemLimite{.total = Valor::fromRaw(std::numeric_limits<std::int64_t>::max())};
}

// Returns an empty text when the rate passes and rewrites it in place; a refused rate keeps what
// the percentage rule left in it. The rule has to run first, because the result of parse is
// dereferenced and that needs text that parses.
QString RegraAliquotaRetida(QString& aliquota) {
    const QString m = RegraAliquotaPercentual(aliquota);
    // The withheld rates are kept with two decimals.
    if (m.isEmpty()) aliquota = Valor::parse(aliquota)->arredondado(2).toDisplay(2);
    return m;
}

// Checks in two passes, so a malformed amount is reported before a missing total. An absent total
// and a total of zero differ: the first refuses the base with its own message, the second goes on
// to the rule as a limit of zero.
QString RegraBaseRetida(QString& valor, const std::optional<Valor>& total, const QString& excesso) {
    if (const QString m = RegraValorLimitado(valor, kSemLimite); !m.isEmpty()) return m;
    // A total that no confirmed note shows bounds nothing: the note comes first.
    if (!total) return u"Valor total da Nota Fiscal não informado. Confirme antes o número da Nota Fiscal."_s;
    return RegraValorLimitado(valor, {.total = *total, .excesso = excesso});
}

// For taxes whose withheld value is not tied to the note's total; it needs no confirmed note.
QString RegraValorRetido(QString& valor) { return RegraValorLimitado(valor, kSemLimite); }

// Turns the text of the total field back into an amount. Blank text gives nullopt, which the
// callers take as "no note confirmed", while a shown zero gives an amount of zero.
std::optional<Valor> TotalMostrado(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return Valor::parse(texto.trimmed());
}

}  // namespace vexqz::in86

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::headerCopies, in86::noteAmount, in86::noteTypeLink, in86::offerNoteType,
    in86::RegraAliquotaRetida, in86::RegraBaseRetida, in86::RegraValorRetido, in86::storedDate,
    in86::TotalMostrado, in86::typedAmount, in86::ValorPorPercentual;

namespace {

// These names are how setValor, valor and controle reach the controls, so the fields built in the
// constructor must carry exactly the same texts.
const QString kTotal = u"txtValorTotalServ"_s;
const QString kData = u"txtDataEmissão"_s;
const QString kNumero = u"txtNumeroNota"_s;

// Derives the three column names from one stem: "PIS" gives ALIQPIS, BASECALCPIS and VALORPIS. The
// suffix names the controls instead, as in txtPercPIS, txtBCPIS and txtValorPIS.
ImpostoRetido imposto(const QString& sufixo, const QString& rotulo, const QString& coluna, const QString& dica) {
    return {.sufixo = sufixo, .rotulo = rotulo, .colunaAliquota = u"ALIQ"_s + coluna,
            .colunaBase = u"BASECALC"_s + coluna, .colunaValor = u"VALOR"_s + coluna,
            .valorLimitado = false,
            .dicaAliquota = u"Informe Aliquota de retenção de "_s + dica + u"."_s,
            .dicaBase = u"Informe a Base de Calculo de retenção de "_s + dica + u"."_s,
            .dicaValor = u"Informe o valor de retenção de "_s + dica + u"."_s};
}

// The empty rate column is the mark that this tax has no rate: montaImpostos then creates no rate
// field and the constructor leaves its grid cell empty. Its value is bounded by the note's total,
// as its base is.
ImpostoRetido previdencia() {
    return {.sufixo = u"INSS"_s, .rotulo = u"Retenção de Contr. Previdenciária "_s, .colunaAliquota = {},
            .colunaBase = u"BASECALCPREV"_s, .colunaValor = u"VALORPREV"_s, .valorLimitado = true,
            .dicaAliquota = {}, .dicaBase = u"Informe a Base de Calculo de Retenção Contr. Previdenciária"_s,
            .dicaValor = u"Informe o valor de Retenção Contr. Previdenciária."_s};
}

}  // namespace

// The order of the list is the order of the rows in the window. The rural tax is added at the end,
// so the rows before it stay the same with or without it.
QVector<ImpostoRetido> ImpostosRetidosMercadorias(bool rural) {
    QVector<ImpostoRetido> out{imposto(u"IRRF"_s, u"Retenção de Imposto de Renda"_s, u"IRRF"_s, u"IRRF"_s),
                               imposto(u"PIS"_s, u"Retenção de PIS/Pasep"_s, u"PIS"_s, u"PIS"_s),
                               imposto(u"COFINS"_s, u"Retenção de Cofins"_s, u"COFINS"_s, u"COFINS"_s),
                               imposto(u"CSLL"_s, u"Retenção de CSLL"_s, u"CSLL"_s, u"CSLL"_s), previdencia()};
    if (rural) {
        const QString sobre = u"Retenção Contr. Previdenciária sobre Produção Rural-Subrogação"_s;
        // Its suffix must differ from INSS, since it makes control names such as txtBCINSSRUR and
        // the controls are found by name.
        out << ImpostoRetido{.sufixo = u"INSSRUR"_s,
                             .rotulo = u"Retenção de Contr. Previdenciária sobre Produção Rural-Subrogação"_s,
                             .colunaAliquota = u"ALIQPREVR"_s, .colunaBase = u"BASECALCPREVR"_s,
                             .colunaValor = u"VALORPREVR"_s, .valorLimitado = false,
                             .dicaAliquota = u"Informe Aliquota de "_s + sobre,
                             .dicaBase = u"Informe a Base de Calculo de "_s + sobre,
                             .dicaValor = u"Informe o valor de "_s + sobre};
    }
    return out;
}

// The same rows as for goods, without the income tax and the rural one.
QVector<ImpostoRetido> ImpostosRetidosServicos() {
    return {imposto(u"PIS"_s, u"Retenção de PIS/Pasep"_s, u"PIS"_s, u"PIS"_s),
            imposto(u"COFINS"_s, u"Retenção de Cofins"_s, u"COFINS"_s, u"COFINS"_s),
            imposto(u"CSLL"_s, u"Retenção de CSLL"_s, u"CSLL"_s, u"CSLL"_s), previdencia()};
}

ComplementoRetidos::ComplementoRetidos(const WithheldTaxConfig& cfg, QWidget* parent)
    : UnitRegisterWindow(parent), m_c(cfg) {
    Config c;
    c.windowName = m_c.windowName;
    c.buttonOrder = m_c.buttonOrder;
    c.title = m_c.title;
    c.table = m_c.table->config().table;
    c.scopeColumns = {u"CODIGOEMP"_s};
    // The company code is taken once here, as it is for the lookup of participants, while the
    // validators and valoresChave read it from the session each time they run.
    c.scopeValues = {gSessao().gCodigoEmp};

    // The order of the links is the order of the key. valoresChave passes its values by position
    // to the reads of the note header and of the complement, so a link moved or inserted here must
    // still match the key of both tables.
    QVector<KeyField> cadeia{eloUnidade()};
    if (!m_c.noteType.isEmpty()) cadeia << noteTypeLink(m_c.noteType);
    if (m_c.participant != WithheldTaxConfig::Participante::Nenhum) {
        // With Cadastrado a participant missing from the register is refused; with the other
        // setting that has this link, the code passes and its description stays blank.
        const bool exige = m_c.participant == WithheldTaxConfig::Participante::Cadastrado;
        cadeia << KeyField{
            .name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
            .width = 14, .pad = Pad::Blank, .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
            .blankMessage = u"Código inválido, não pode ser brancos"_s,
            .validator = [this, exige](QString& v) {
                // Cleared before the query, so a code that is not found does not keep the name of
                // the previous participant.
                descreve(u"lblDescriçãoParticipante"_s, {});
                const auto r = gBancoDados().first(
                    u"SELECT RAZAOSOCIAL FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"_s,
                    {gSessao().gCodigoEmp, v});
                if (!r) return exige ? u"Código do Participante não cadastrado. Verifique e corrija"_s : QString();
                descreve(u"lblDescriçãoParticipante"_s, r->value(0).toString());
                return QString();
            },
            .lookupTitle = u"Selecione um Código de Participante"_s,
            .lookupSql = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                         "CODIGOEMP = ? ORDER BY CodParticipante"_s,
            .lookupParams = {gSessao().gCodigoEmp}};
    }
    if (m_c.model != WithheldTaxConfig::Modelo::SoSerie) {
        cadeia << KeyField{.name = u"txtTipoDocumento"_s, .label = u"Modelo do Documento"_s,
                           .column = u"TIPODOCUMENTO"_s, .width = 2, .pad = Pad::Blank,
                           .hint = u"Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- "
                                   "Consulta Códigos de Modelos"_s,
                           .blankMessage = u"Código inválido, não pode ser brancos"_s,
                           .validator = [this](QString& v) {
                               // A model missing from the table is accepted, with no description.
                               descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(v));
                               return QString();
                           },
                           .lookupTitle = u"Selecione um Modelo de Documento Fiscal"_s,
                           .lookupSql = u"SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo"_s,
                           .lookupParams = {}};
    }
    cadeia << KeyField{.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5,
                       .pad = Pad::Blank, .hint = u"Informe a Série/Subsérie do Documento "_s};
    // Each link turns its label red when it passes.
    for (KeyField& k : cadeia) {
        // The link's own validator is copied before the assignment below replaces it, so that the
        // wrapper calls the old one and not itself.
        const Validator interno = k.validator;
        // The label's name comes from the field's by swapping the three-letter prefix: txtSerie
        // gives lblSerie. coloreRotulos relies on the same rule.
        const QString rotulo = u"lbl"_s + k.name.mid(3);
        k.validator = [this, interno, rotulo](QString& v) {
            // A link without a validator of its own, such as the series, counts as passed here.
            const QString m = interno ? interno(v) : QString();
            if (m.isEmpty()) marcaRotulo(findChild<QLabel*>(rotulo), true);
            return m;
        };
        // With Digitado the model and the series are typed and shown in the chain but are not part
        // of the stored key. The mark keeps them out of the reads, the delete, the browsing and
        // the F2 list.
        const bool chave = !(m_c.model == WithheldTaxConfig::Modelo::Digitado &&
                             (k.column == u"TIPODOCUMENTO"_s || k.column == u"SERIE"_s));
        m_elos << Elo{k, chave};
    }
    c.keyChain = cadeia;
    c.keyColumn = u"NUMERO"_s;
    c.keyWidth = m_c.numberWidth;
    c.keyPad = Pad::Zero;
    // A note number restarts from its zeros and nines.
    c.wrapLow = QString(m_c.numberWidth, u'0');
    c.wrapHigh = QString(m_c.numberWidth, u'9');
    c.keyLabel = u"Número da Nota Fiscal"_s;
    c.keyControlName = kNumero;
    c.keyLabelName = u"lblNumeroNota"_s;
    c.keyHint = m_c.numberHint;
    c.blankKeyMessage = u"Número inválido, não pode ser brancos"_s;
    // Finds the note for the whole key and shows its total and date. An empty return lets the
    // number pass; a note that is not in the header table is refused with the configured message.
    c.keyValidator = [this](QString& numeroNota) {
        // With this option the date and total of the previous note are blanked first, so a number
        // that is refused leaves neither on show.
        if (m_c.clearTotalFirst) {
            setValor(kTotal, {});
            setValor(kData, {});
        }
        // The key of the complement is its note's (the typed model and series stand beside it).
        QVariantList chave = valoresChave();
        // The number being validated replaces the one valoresChave took from the key field.
        chave.last() = numeroNota;
        try {
            const auto h = m_c.header->read(gBancoDados(), chave);
            if (!h) return m_c.notFoundMessage;
            setValor(kTotal, Valor::fromVariant(h->value(m_c.totalColumn)).toDisplay(2));
            setValor(kData, fields::shown(*campoPorNome(kData), h->value(u"DATAEMISSAO"_s)));
            if (m_c.model == WithheldTaxConfig::Modelo::Digitado) {
                // A stored complement keeps the model and series it was stored with.
                if (const auto r = m_c.table->read(gBancoDados(), chave)) {
                    const QString modelo = r->value(u"TIPODOCUMENTO"_s).toString();
                    setValor(u"txtTipoDocumento"_s, modelo);
                    setValor(u"txtSerie"_s, r->value(u"SERIE"_s).toString());
                    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(modelo));
                }
            }
        } catch (const DatabaseError& e) {
            return erroFatal(e);
        }
        return QString();
    };

    // The links take rows 0 to n - 1. With four links, the date stands on row 4, the total on row
    // 5 and the grid of taxes on row 6.
    const int n = int(cadeia.size());
    Field data = storedDate(campoData(kData, u"Data de Emissão"_s, QString()), u"DATAEMISSAO"_s);
    // The note's date and total, shown only: the date no stop, the total reached after the buttons.
    data.readOnly = true;
    data.disabled = true;
    data.calendar = false;
    data.afterButtons = true;
    data.row = n, data.col = 1;
    Field total = campo(kTotal, m_c.totalLabel, 23, QString());
    total.kind = FieldKind::Amount;  // right-aligned among the amounts
    total.readOnly = true;
    total.afterButtons = true;
    total.row = n + 1, total.col = 1;
    c.fields = {data, total};
    // These rows are provisional: the controls are moved into the grid of taxes further down.
    montaImpostos(c.fields, n + 3);
    c.hintIncluir = m_c.includeHint;
    c.hintAlterar = m_c.changeHint;
    c.hintExcluir = m_c.deleteHint;
    c.previousCaption = u"&Anterior"_s;
    c.rowKey = colunasChave();
    c.duplicateMessage = u"Complemento já cadastrado por outro usuário. Verifique e corrija."_s;
    c.deleteRefusedMessage = m_c.deleteFailedMessage;
    // The code below looks the controls up by name, so it has to come after build.
    build(c);
    if (!m_c.noteType.isEmpty()) offerNoteType(this, m_c.noteType);

    rotulo(u"lblDescUnidade"_s, 0);
    // The row of each description depends on which links the configuration put in the chain, so it
    // is found by the link's name.
    for (int i = 0; i < n; ++i) {
        if (cadeia.at(i).name == u"txtCodParticipante"_s) rotulo(u"lblDescriçãoParticipante"_s, i);
        if (cadeia.at(i).name == u"txtTipoDocumento"_s) rotulo(u"txtDescriçãoNota"_s, i);
    }
    // The taxes in a grid of their own, so its columns do not follow the key's.
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    int coluna = 1;
    for (const QString& t : {u"Aliquota"_s, u"Base Calculo"_s, u"Valor"_s}) {
        auto* l = new QLabel(t, this);
        l->setObjectName(u"lblColuna"_s + QString::number(coluna));
        grade->addWidget(l, 0, coluna++);
    }
    // Takes the control out of the window's layout before adding it to the grid, because a widget
    // belongs in one layout at a time. It is returned so that the caller can set its width.
    auto move = [this, grade](const QString& nome, int linha, int col) {
        QWidget* w = controle(nome);
        layoutCampos()->removeWidget(w);
        grade->addWidget(w, linha, col);
        return w;
    };
    const int largura = fontMetrics().horizontalAdvance(u"0"_s) * 12;
    for (int i = 0; i < m_c.taxes.size(); ++i) {
        const ImpostoRetido& t = m_c.taxes.at(i);
        auto* l = new QLabel(t.rotulo, this);
        l->setObjectName(u"lblRetencao"_s + t.sufixo);
        grade->addWidget(l, i + 1, 0);
        // A tax without a rate leaves column 1 empty, which keeps its base and value under their
        // headings.
        if (!t.colunaAliquota.isEmpty()) move(u"txtPerc"_s + t.sufixo, i + 1, 1)->setMaximumWidth(largura);
        move(u"txtBC"_s + t.sufixo, i + 1, 2);
        move(u"txtValor"_s + t.sufixo, i + 1, 3);
    }
    grade->setColumnStretch(2, 1);
    grade->setColumnStretch(3, 1);
    layoutCampos()->addLayout(grade, n + 2, 0, 1, -1);
    for (const auto& [nome, chars] : {std::pair{kData, 12}, std::pair{kTotal, 25}}) {
        controle(nome)->setMaximumWidth(fontMetrics().horizontalAdvance(u"0"_s) * chars);
        layoutCampos()->setAlignment(controle(nome), Qt::AlignLeft);
    }
    for (const Field& f : campos())
        if (f.name != kData)
            if (auto* e = qobject_cast<QLineEdit*>(controle(f.name))) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QPushButton* gerar = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* importar = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    connect(importar, &QPushButton::clicked, this, [this] { frmGridSele::abre(this); });
    connect(gerar, &QPushButton::clicked, this, [this] {
        // Both a missing function and a function that returns no window leave the button without
        // effect.
        if (!m_c.fileWindow) return;
        if (QWidget* w = m_c.fileWindow()) abreSubJanela(this, w);
    });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

// Adds the fields of each tax, one row per tax. Their validators work as a cascade: the rate can
// fill in the base and the value, the base recalculates the value, and the value is only checked.
void ComplementoRetidos::montaImpostos(QVector<Field>& campos, int linha) {
    // Read from the field each time a validator runs, since no note is confirmed yet when the
    // fields are built.
    auto total = [this] { return TotalMostrado(valor(kTotal)); };
    for (const ImpostoRetido& t : std::as_const(m_c.taxes)) {
        const QString fAliq = t.colunaAliquota.isEmpty() ? QString() : u"txtPerc"_s + t.sufixo;
        const QString fBase = u"txtBC"_s + t.sufixo, fValor = u"txtValor"_s + t.sufixo;
        if (!fAliq.isEmpty()) {
            Field a = noteAmount(campo(fAliq, QString(), 6, t.dicaAliquota), t.colunaAliquota);
            a.validator = [=, this](QString& v) {
                iconeFalha(MsgIcon::None);
                if (const QString m = RegraAliquotaRetida(v); !m.isEmpty()) return m;
                // A new complement proposes the note's total as the base, and its value.
                const auto tot = total();
                // Proposes only outside a change mode, with the include button enabled, a rate
                // above zero and a total on show. With a total of 1000.00 and a rate of 1.50, the
                // base becomes 1000.00 and the value what ValorPorPercentual gives for the two. A
                // rate of zero leaves base and value as they stand.
                if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && typedAmount(v).raw() > 0 && tot) {
                    setValor(fBase, valor(kTotal));
                    setValor(fValor, ValorPorPercentual(*tot, typedAmount(v)).toDisplay(2));
                }
                return QString();
            };
            a.row = linha;
            campos << a;
        }
        Field b = noteAmount(campo(fBase, QString(), 23, t.dicaBase), t.colunaBase);
        b.validator = [=, this](QString& v) {
            iconeFalha(MsgIcon::None);
            if (const QString m = RegraBaseRetida(v, total(), m_c.excessMessage); !m.isEmpty()) return m;
            // Confirming the base replaces the value, even one typed by hand, when no mode is set.
            // A tax without a rate keeps its value, having nothing to calculate it from.
            if (modo().isEmpty() && !fAliq.isEmpty())
                setValor(fValor, ValorPorPercentual(typedAmount(v), typedAmount(valor(fAliq))).toDisplay(2));
            return QString();
        };
        b.row = linha, b.col = 1;
        Field val = noteAmount(campo(fValor, QString(), 23, t.dicaValor), t.colunaValor);
        const bool limitado = t.valorLimitado;
        val.validator = [=, this](QString& v) {
            iconeFalha(MsgIcon::None);
            // A limited value follows the rule of the base, so it too is refused until a note's
            // total is on show.
            return limitado ? RegraBaseRetida(v, total(), m_c.excessMessage) : RegraValorRetido(v);
        };
        val.row = linha, val.col = 2;
        campos << b << val;
        ++linha;
    }
}

// Names the key columns as company, key links in chain order, then number. It must walk m_elos
// with the same condition as valoresChave, because the two lists are paired by position.
QStringList ComplementoRetidos::colunasChave() const {
    QStringList out{u"CODIGOEMP"_s};
    for (const Elo& e : m_elos)
        if (e.chave) out << e.link.column;
    return out << u"NUMERO"_s;
}

// Gives the current key from the fields, in the order of colunasChave, with the number normalised
// as the key stores it.
QVariantList ComplementoRetidos::valoresChave() const {
    QVariantList out{gSessao().gCodigoEmp};
    for (const Elo& e : m_elos)
        if (e.chave) out << elo(e.link);
    return out << normalizaChave(chave());
}

// Marks the labels from one link to the end of the chain, and the number's label with them, since
// a later link depends on those before it. With desde at 2, links 0 and 1 keep their colour. Links
// without a label are skipped.
void ComplementoRetidos::coloreRotulos(int desde, bool vermelho) {
    QList<QLabel*> rotulos;
    for (int i = qMax(0, desde); i < m_elos.size(); ++i)
        if (auto* l = findChild<QLabel*>(u"lbl"_s + m_elos.at(i).link.name.mid(3))) rotulos << l;
    rotulos << RegisterWindow::rotuloChave();
    for (QLabel* l : std::as_const(rotulos)) marcaRotulo(l, vermelho);
}

bool ComplementoRetidos::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn) {
        // Going back into a link takes the red off it and off what follows, until they are
        // confirmed again. The event still goes on to the base class.
        for (int i = 0; i < m_elos.size(); ++i)
            if (m_elos.at(i).link.name == w->objectName()) coloreRotulos(i, false);
    }
    if (w && w == campoChave() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // The notes of the key typed so far, highest number first.
        QStringList conds{u"CODIGOEMP = ?"_s};
        QVariantList params{gSessao().gCodigoEmp};
        for (const Elo& e : std::as_const(m_elos)) {
            // With SoSerie the series does not filter the list; it is shown beside each number
            // instead, so notes of different series appear together.
            if (!e.chave || (m_c.model == WithheldTaxConfig::Modelo::SoSerie && e.link.column == u"SERIE"_s)) continue;
            conds << e.link.column + u" = ?"_s;
            // The type comes from the configuration, which accepts a single one, and not from what
            // the field holds.
            params << (e.link.column == u"TIPO"_s ? QVariant(m_c.noteType) : QVariant(elo(e.link)));
        }
        const QString nome = m_c.model == WithheldTaxConfig::Modelo::SoSerie ? u"Serie"_s : u"TipoDocumento"_s;
        consultaCodigo(this, campoChave(), u"Selecione um Número de Nota Fiscal"_s,
                            u"SELECT Numero as Codigo, %1 AS Nome FROM %2 WHERE %3 ORDER BY 1 DESC"_s.arg(
                                nome, m_c.header->config().table, conds.join(u" AND "_s)),
                            params);
        // The key press stops here, so the base class does not handle the same F2 again.
        return true;
    }
    return UnitRegisterWindow::eventFilter(watched, event);
}

// Amounts go back to 0, but the date and total go blank. The difference matters: a blank total
// means that no note is confirmed, whereas 0 would be taken as a limit of zero.
void ComplementoRetidos::limpaCampos() {
    for (const Field& f : campos()) setValor(f.name, f.name == kData || f.name == kTotal ? QString() : u"0"_s);
    for (const char* d : {"lblDescUnidade", "lblDescriçãoParticipante", "txtDescriçãoNota"})
        descreve(QString::fromUtf8(d), {});
    coloreRotulos(0, false);
}

void ComplementoRetidos::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // Not columns of the complement: the note's total, however the complement was reached (a
    // browse too; none when the note is not stored, and then no base is taken until a note is
    // confirmed), and the names beside the codes.
    QVariantList chave;
    // The key is taken from the record and not from the key fields, so the total belongs to the
    // complement being loaded; only the company comes from the session.
    for (const QString& col : colunasChave())
        chave << (col == u"CODIGOEMP"_s ? QVariant(gSessao().gCodigoEmp) : r.value(col));
    const auto nota = m_c.header->read(gBancoDados(), chave);
    setValor(kTotal, nota ? Valor::fromVariant(nota->value(m_c.totalColumn)).toDisplay(2) : QString());
    descreveUnidade(r);
    // Not every configuration has a participant or a model in its table, so each column is tested
    // before it is read.
    if (r.contains(u"CODPARTICIPANTE"_s))
        descreve(u"lblDescriçãoParticipante"_s,
                 RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), QString()));
    if (r.contains(u"TIPODOCUMENTO"_s))
        descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
}

QList<QPair<QString, QVariant>> ComplementoRetidos::valoresGravacao() {
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    // The emission date is the header's when the complement is added; a change keeps it.
    if (inclusaoEmCurso()) out += headerCopies(campos(), [this](const QString& nome) { return valor(nome); });
    return out;
}

// Wraps the base class's delete to tell its outcomes apart: the gravado signal shows that it went
// through, and m_semLinha, set by executaExclusao, that there was no row left to delete. The flag
// is reset first so an earlier delete does not count.
void ComplementoRetidos::excluir() {
    bool excluido = false;
    m_semLinha = false;
    // The lambda holds a reference to a local variable, so the connection must be undone before
    // this method returns.
    const auto c = connect(this, &RegisterWindow::gravado, this, [&excluido] { excluido = true; });
    RegisterWindow::excluir();
    disconnect(c);
    if (excluido && m_semLinha) {
        // Another station deleted the complement meanwhile: the note shown as it is, then told.
        recarregaRegistro();
        DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
        return;
    }
    // A delete that failed was told and keeps the fields; one that passed clears the window.
    if (excluido) limpar();
}

void ComplementoRetidos::executaExclusao() {
    // By the table's key as read: the model and series an own note shows beside its key are
    // not part of it, and another station's change of the note's header rewrites them.
    Table::Key chave;
    const QStringList colunas = colunasChave();
    const QVariantList valores = valoresChave();
    // Pairs columns and values by position; the lists have equal length because both are built
    // from the same links.
    for (qsizetype i = 0; i < colunas.size(); ++i) chave.append({colunas.at(i), valores.at(i)});
    // No row removed means the complement was already gone, which excluir then reports.
    m_semLinha = registerTable().table().remove(gBancoDados(), chave) == 0;
}

void ComplementoRetidos::anterior() { navegaRetidos(true); }
void ComplementoRetidos::proximo() { navegaRetidos(false); }

// Finds the neighbour by comparing the key columns as one tuple, so browsing crosses from one
// group to the next. Going forward from the last number of a series, the next row is the first one
// of the following series, where the series is in the key.
void ComplementoRetidos::navegaRetidos(bool paraTras) {
    QStringList cols = colunasChave();
    // The company is fixed by its own condition, so it leaves the tuple. The values of
    // valoresChave still fit the marks: the company first, then one for each remaining column.
    cols.removeFirst();
    QStringList marcas, ordem;
    for (const QString& col : std::as_const(cols)) {
        marcas << u"?"_s;
        // Going back, each column needs its own DESC; otherwise the first row would be the start
        // of the table and not the nearest one before.
        ordem << col + (paraTras ? u" DESC"_s : QString());
    }
    const QString sql = u"SELECT * FROM %1 WHERE CODIGOEMP = ? AND (%2) %3 (%4) ORDER BY %5"_s.arg(
        m_c.table->config().table, cols.join(u", "_s), paraTras ? u"<"_s : u">"_s, marcas.join(u", "_s), ordem.join(u", "_s));
    for (const Elo& e : std::as_const(m_elos))
        if (e.chave) setValor(e.link.name, elo(e.link));
    setValor(kNumero, normalizaChave(chave()));
    // The total shown belongs to the note last confirmed until the one browsed to shows its own.
    setValor(kTotal, {});
    // The first function supplies the key to compare with. The second sets the links and the
    // number together to their restart values for the direction; restarting the number alone would
    // leave the search at the current links.
    navegaPor(sql, [this] { return valoresChave(); },
              [this, paraTras] {
                  for (const Elo& e : std::as_const(m_elos))
                      if (e.chave) setValor(e.link.name, recomecoElo(e.link, paraTras));
                  setValor(kNumero, recomecoChave(paraTras));
              });
}

}  // namespace vexqz
