/*
 * Edits the federal tax parameters of one company, one row of PARAMTRIBEMP per validity date. The
 * constructor describes the fields, builds the window, takes the company from the opener and shows
 * its newest row. A date, typed or picked in the grid, goes to validaVigencia, which reads its
 * row, fills the window and chooses between insert and change. The combos show names while
 * m_regime and m_classe hold the stored codes, so both must be kept in step. On a write,
 * validacaoPreGravacao checks the fields again, valoresGravacao turns them into column values, and
 * vaiParaChave returns to the date.
 */
#include "admin/frmTabPTributo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <algorithm>

#include "admin/CompanySubWindow.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"

namespace vexqz {

namespace {
// The position matters: index 0 is stored as P and index 1 as R, by the txtRegime validator,
// carregaRegistroTributo and preencheGrade alike. A new item needs its code in those three places.
const QStringList kRegimes{QStringLiteral("Presumido"), QStringLiteral("Real")};
// The stored class is the position plus one, so III at index 2 is stored as 3. The loaders go back
// with classe - 1 and test the codes 1 to 5, which ties them to these five items.
const QStringList kClasses{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                           QStringLiteral("V")};
// One tax as data, so that the constructor, the loaders and valoresGravacao can share a loop. The
// nome builds control names such as chkPIS and txtPercAliqPIS; the other members name table
// columns, except proximo, which names a control.
struct Tributo {
    const char* nome;     // PIS, COFINS, CSLL, IRPJ (field suffix)
    const char* flag;     // column of the flag
    const char* perc;
    const char* dia;
    const char* codrec;
    const char* proximo;  // where an unticked box leads
};
// The order here is the order of the rows on screen. The last entry mixes two prefixes, IRFP for
// flag, rate and day and IRPJ for the revenue code, which is why the columns are spelled out and
// not built from nome.
const Tributo kTributos[] = {
    {"PIS", "PIS", "PISPERC", "PISDIA", "PISCODREC", "chkCOFINS"},
    {"COFINS", "COFINS", "COFINSPERC", "COFINSDIA", "COFINSCODREC", "chkCSLL"},
    {"CSLL", "CSLL", "CSLLPERC", "CSLLDIA", "CSLLCODREC", "chkIRPJ"},
    {"IRPJ", "IRFP", "IRFPPERC", "IRFPDIA", "IRPJCODREC", "@botao"},
};
// Number columns of the grid (sorted by value), and the hidden key of the dates and the limit.
const QList<int> kColunasNumero{0, 4, 5, 8, 9, 12, 13, 15, 17, 18, 20, 21, 22, 24};
// A date or a grouped amount does not compare well as shown, so these three columns sort by the
// keys preencheGrade puts in 25 to 27: validity, limit value and date of the last change. Another
// column is its own key.
int colunaChave(int col) { return col == 0 ? 25 : col == 21 ? 26 : col == 24 ? 27 : col; }

// Has no value when the text cannot be read as a number. The validators then refuse the field,
// while valoresGravacao takes zero.
std::optional<Valor> leValor(const QString& text) { return ValorMonetario(text.trimmed()); }
// Two decimals, with the thousands points kept or removed: one thousand two hundred and a half
// gives 1.200,50 when agrupado and 1200,50 otherwise.
QString fmt2(const Valor& v, bool agrupado) {
    const QString t = v.toDisplay(2);
    if (agrupado) return t;
    QString s = t;
    s.remove(QLatin1Char('.'));
    return s;
}
// Eight digits, day first, the form the date field works with: 5 March 2024 becomes 05032024. An
// invalid date gives an empty string, which leaves the field blank.
QString digitosData(const QVariant& v) {
    const QDate d = dataDoBanco(v);
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}
// The grid's headings; the last four columns are hidden sort keys.
const QStringList& cabecalhos() {
    // Made on the first call and kept, so the returned reference stays valid. The 28 entries must
    // match the cells preencheGrade adds, position by position.
    static const QStringList h{
        QStringLiteral("Vigência"), QStringLiteral("Regime"), QStringLiteral("Ativ."), QStringLiteral("PIS"),
        QStringLiteral("Aliq."), QStringLiteral("Dia Venc."), QStringLiteral("Cód. Rec."), QStringLiteral("COFINS"),
        QStringLiteral("Aliq."), QStringLiteral("Dia Venc."), QStringLiteral("Cód. Rec."), QStringLiteral("CSLL"),
        QStringLiteral("Aliq."), QStringLiteral("Dia Venc."), QStringLiteral("Cód. Rec."), QStringLiteral("% Base de Calculo"),
        QStringLiteral("IRPJ"), QStringLiteral("Aliq."), QStringLiteral("Dia Venc."), QStringLiteral("Cód. Rec."),
        QStringLiteral("% Base de Calculo"), QStringLiteral("Valor Limite"), QStringLiteral("%"),
        QStringLiteral("Ult. Alteração"), QString(), QString(), QString(), QString()};
    return h;
}
}  // namespace

// The fields are gathered in fs first; build(c) makes the controls, and what needs a control
// (alignment, event filter, label names) comes after it. The company must be known before
// carregaInicial, whose query uses m_empresa.
frmTabPTributo::frmTabPTributo(QWidget* opener) : RegisterWindow(nullptr) {
    // One row per validity date of the company; the date is typed among the fields.
    Config c = companySubWindow(QStringLiteral("frmTabPTributo"), QStringLiteral("Informações de Tributação da Empresa"),
                                QStringLiteral("PARAMTRIBEMP"), {QStringLiteral("CodigoEmp"), QStringLiteral("VIGENCIA")},
                                QStringLiteral("Incluir Informações de Tributação da Empresa."),
                                QStringLiteral("Alterar Informações de Tributação da Empresa."),
                                QStringLiteral("Excluir Informações de Tributação da Empresa"));
    // Pairs with defineEscopo at the end of the constructor: the company is fixed by the opener,
    // and the date is the part of the key the user types.
    c.scopeColumns = {QStringLiteral("CodigoEmp")};
    c.stamps = {{.column = QStringLiteral("DataAtual"), .kind = StampKind::Date},
                {.column = QStringLiteral("CodigoMatricula"), .kind = StampKind::User, .width = 15}};
    c.deleteRefusedMessage = QStringLiteral("Informação não pode ser excluída, há registros associados a ela.");
    c.columns = colunasTexto(cabecalhos());
    c.gridCaption = QStringLiteral("Informações de Tributação ");

    // Makes a validator for amounts from zero to max, both ends allowed. It captures by value
    // because it runs after the constructor has returned. Accepted text is rewritten, so 7,6
    // becomes 7,60; refused text stays as typed and msg is returned. An empty result means
    // accepted.
    auto faixa = [](const QString& msg, const Valor& max, bool agrupado) {
        return [msg, max, agrupado](QString& v) {
            const auto n = leValor(v);
            if (!n || *n < Valor() || *n > max) {
                return msg;
            }
            v = fmt2(*n, agrupado);
            return QString();
        };
    };
    const Valor cem = Valor::fromInt(100);
    // Shared by the tax rates, the two calculation bases and the excess rate: 0 and 100 pass,
    // 100,01 is refused.
    const auto percentual = faixa(QStringLiteral("Percentual inválido."), cem, false);

    QVector<Field> fs = camposEmpresa(3);
    // The company is shown in disabled boxes, which Tab passes over.
    for (Field& f : fs) f.disabled = true;
    Field vig;
    vig.name = QStringLiteral("txtVigencia");
    vig.label = QStringLiteral("Vigência");
    vig.column = QStringLiteral("VIGENCIA");
    vig.kind = Kind::Date;
    vig.dateColumn = DateColumn::Date;
    vig.keyPart = true;
    vig.blankMessage = QStringLiteral("Data inválida. Verifique e corrija.");
    vig.invalidMessage = QStringLiteral("Data de Vigência inválida. Verifique e corrija.");
    vig.hint = QStringLiteral("Informe a vigência a partir da data dos tributos informados, F2 - Consulta o Calendário.");
    vig.row = 1;
    vig.validator = [this](QString& v) { return validaVigencia(v); };
    vig.next = QStringLiteral("txtRegime");
    fs << vig;
    // A list to choose from; the validator keeps the stored code of the item chosen in *codigo.
    auto escolha = [this](const QString& name, const QString& label, const QStringList& items, const QString& hint,
                          int col, QString* codigo, std::function<QString(int)> codigoDe, const QString& recusa) {
        Field f;
        f.name = name;
        f.label = label;
        f.kind = Kind::Combo;
        f.items = items;
        f.validateOnClick = true;
        f.hint = hint;
        f.row = 1;
        f.col = col;
        // The validator keeps the pointer codigo and writes through it on later runs, so it must
        // point to a member of the window and not to a local of the constructor. The list and the
        // code function are copied in.
        f.validator = [this, items, codigo, codigoDe, recusa](QString& v) {
            // Cleared first, so a refused choice leaves an empty code and not that of the previous
            // choice.
            codigo->clear();
            const int i = items.indexOf(v.trimmed());
            if (i < 0) {
                activateWindow();
                return recusa;
            }
            *codigo = codigoDe(i);
            return QString();
        };
        return f;
    };
    fs << escolha(QStringLiteral("txtRegime"), QStringLiteral("Regime Federal"), kRegimes,
                  QStringLiteral("Selecione o Regime Federal"), 1, &m_regime,
                  [](int i) { return i == 0 ? QStringLiteral("P") : QStringLiteral("R"); },
                  QStringLiteral("Regime inválido, verifique e corrija"));
    Field cla = escolha(QStringLiteral("txtClasse"), QStringLiteral("Classificação da Empresa"), kClasses,
                        QStringLiteral("Selecione a Classe da Empresa"), 2, &m_classe,
                        [](int i) { return QString::number(i + 1); }, QStringLiteral("Classe inválida, verifique e corrija"));
    cla.next = QStringLiteral("chkPIS");
    fs << cla;

    // Traced through the loop: PIS takes row 2, COFINS 3, CSLL 4 with its base on 5, IRPJ 6, the
    // excess heading 7, and the IRPJ base, limit and excess rate 8.
    int row = 2;
    int linhaParcela = -1;
    for (const Tributo& t : kTributos) {
        const QString n = QString::fromLatin1(t.nome);
        Field chk;
        chk.name = QStringLiteral("chk") + n;
        chk.label = QStringLiteral("Recolhe ") + n;
        chk.kind = Kind::Check;
        chk.hint = QStringLiteral("Selecione se existe retenção de ") + n;
        chk.validateOnClick = true;
        chk.row = row;
        const QString proximo = QString::fromLatin1(t.proximo);
        // Refuses nothing and just steers the focus. A ticked box leads to its own rate; an
        // unticked one skips the rate, day and code, so PIS left unticked goes straight to
        // chkCOFINS.
        chk.validator = [this, n, proximo](QString& v) {
            if (v == QLatin1String("S")) proximoFoco(QStringLiteral("txtPercAliq") + n);
            else if (proximo == QLatin1String("@botao")) {
                // After the last tax there is no further box, so the first button is focused
                // directly. In validation mode the focus must not be moved, hence the test.
                if (!modoValidacao()) focaPrimeiroBotao();
                proximoFoco(QStringLiteral("@nenhum"));
            }
            else proximoFoco(proximo);
            return QString();
        };
        fs << chk;
        Field perc;
        perc.name = QStringLiteral("txtPercAliq") + n;
        perc.label = QStringLiteral("Alíquota (%)");
        perc.width = 6;
        perc.hint = QStringLiteral("Informe o percentual de aliquota");
        perc.row = row;
        perc.col = 1;
        perc.validator = percentual;
        fs << perc;
        Field dia;
        dia.name = QStringLiteral("txtDiaVenc") + n;
        dia.label = QStringLiteral("Dia Venc.");
        dia.kind = Kind::Masked;
        dia.mask = QStringLiteral("##");
        dia.width = 2;
        dia.hint = QStringLiteral("Informe o dia do mês para recolhimento");
        dia.row = row;
        dia.col = 2;
        // Checks the day without rewriting it; the two-digit form is made in valoresGravacao.
        dia.validator = [](QString& v) {
            const auto d = leValor(v);
            if (!d || *d < Valor() || *d > Valor::fromInt(30)) return QStringLiteral("Dia do mês inválido.");
            return QString();
        };
        fs << dia;
        Field rec;
        rec.name = QStringLiteral("txtCodRecolhe") + n;
        rec.label = QStringLiteral("Código de Recolhimento");
        rec.width = 5;
        rec.freeText = true;
        rec.hint = QStringLiteral("Informe o código fiscal de recolhimento.");
        rec.row = row;
        rec.col = 3;
        // PIS and COFINS go on to the next tax, while CSLL and IRPJ pass through their calculation
        // base first. These names must match the ones the loop gives its controls.
        rec.next = n == QLatin1String("PIS") ? QStringLiteral("chkCOFINS")
                   : n == QLatin1String("COFINS") ? QStringLiteral("chkCSLL")
                   : n == QLatin1String("CSLL") ? QStringLiteral("txtPercBCCSLL")
                                                : QStringLiteral("txtPercBCIRPJ");
        fs << rec;
        ++row;
        // The excess-limit pair sits under its own heading, on a row of its own.
        if (n == QLatin1String("IRPJ")) linhaParcela = row++;
        if (n == QLatin1String("CSLL") || n == QLatin1String("IRPJ")) {
            Field bc;
            bc.name = QStringLiteral("txtPercBC") + n;
            bc.label = QStringLiteral("Base de Calculo (%)");
            bc.width = 6;
            bc.hint = QStringLiteral("Informe o percentual da base de calculo");
            bc.row = row;
            bc.col = 1;
            bc.validator = percentual;
            bc.next = n == QLatin1String("CSLL") ? QStringLiteral("chkIRPJ") : QStringLiteral("txtValorExcedente");
            fs << bc;
            if (n == QLatin1String("IRPJ")) {
                Field val;
                val.name = QStringLiteral("txtValorExcedente");
                val.label = QStringLiteral("Valor limite");
                val.width = 15;
                val.hint = QStringLiteral("Informe o valor do limite superior para IRPJ");
                val.row = row;
                val.col = 2;
                // Keeps the thousands points, unlike the percentages. carregaRegistroTributo
                // formats this value the same way, so a typed and a loaded amount look alike.
                val.validator = faixa(QStringLiteral("Valor inválido."), Valor::fromRaw(99999999999999LL), true);
                fs << val;
                Field pe;
                pe.name = QStringLiteral("txtPercExcedente");
                pe.label = QStringLiteral("%");
                pe.width = 6;
                pe.hint = QStringLiteral("Informe o percentual da aliquota para valores acima do limite superior para IRPJ");
                pe.row = row;
                pe.col = 3;
                pe.validator = percentual;
                pe.next = QStringLiteral("@botao");
                fs << pe;
            }
            ++row;
        }
    }
    c.fields = fs;
    build(c);
    auto* parcela = new QLabel(QStringLiteral("Parcela Excedente ----------------------"), this);
    parcela->setObjectName(QStringLiteral("lblParcelaExcedente"));
    layoutCampos()->addWidget(parcela, linhaParcela, 4, 1, 4);
    for (const char* n : {"txtPercAliqPIS", "txtPercAliqCOFINS", "txtPercAliqCSLL", "txtPercAliqIRPJ", "txtPercBCCSLL",
                          "txtPercBCIRPJ", "txtValorExcedente", "txtPercExcedente"})
        if (auto* e = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(n)))) e->setAlignment(Qt::AlignRight);
    // Without this call eventFilter would not see the focus events of the date, and entering the
    // field would not refresh the grid or reset its label.
    controle(QStringLiteral("txtVigencia"))->installEventFilter(this);
    // Named apart from lblVigencia, the label that validaVigencia and vigenciaRecebeFoco find by
    // name and recolour.
    rotuloChave()->setObjectName(QStringLiteral("lblVigenciaChave"));
    // ordenaGrade does the sorting, by its own keys. Qt's built-in sorting could also move rows
    // while preencheGrade is still filling them.
    grade()->setSortingEnabled(false);

    m_empresa = empresaDoAbridor(*this, opener);
    defineEscopo({m_empresa});
    carregaInicial();
}

// ---------------------------------------------------------------- key and loader

// After the date's own check: the row of the validity, if any, is shown.
QString frmTabPTributo::validaVigencia(QString& v) {
    const QDate d = dataDeDigitos(v);
    // Stays empty when the company has no row for this date, a normal case: the date is then a new
    // one to insert.
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(QStringLiteral("SELECT * FROM PARAMTRIBEMP WHERE CodigoEmp = ? AND VIGENCIA = ?"),
                                  {m_empresa, d});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    // During the pre-write validation the window holds what the user typed. Loading here would
    // overwrite it, and the row remembered would no longer be the one the user started from.
    if (!modoValidacao()) {
        // Shown first: the row read is kept with the key it now shows.
        if (rec) carregaRegistroTributo(*rec);
        lembraLeitura(rec);
    }
    // A date without a row can be inserted, one with a row changed or deleted. This also runs in
    // validation mode, so the buttons follow the table as it is then.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(!rec);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(bool(rec));
    botao(QStringLiteral("cmdExcluir"))->setEnabled(bool(rec));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblVigencia"))) {
        // Red marks a date that has been looked up; vigenciaRecebeFoco and carregaInicial put the
        // normal palette back.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        l->setPalette(p);
    }
    return {};
}

// Fills the window from one row and sets the two codes directly, so that they match the combos
// without relying on the validators. Buttons and the remembered row are left to the callers.
void frmTabPTributo::carregaRegistroTributo(const QSqlRecord& rec) {
    comModo(QStringLiteral("V"), [&] {
        auto txt = [&](const char* col) { return rec.value(QString::fromLatin1(col)).toString(); };
        setValor(QStringLiteral("txtVigencia"), digitosData(rec.value(QStringLiteral("VIGENCIA"))));
        // A value other than exactly R is shown as Presumido and sets P.
        const bool real = txt("Tipo") == QLatin1String("R");
        setValor(QStringLiteral("txtRegime"), kRegimes.at(real ? 1 : 0));
        m_regime = real ? QStringLiteral("R") : QStringLiteral("P");
        const QString ativ = txt("CodigoAtiv");
        // Accepts the digit alone or followed by a blank, since valoresGravacao pads it to two
        // characters: both forms of 3 give III and m_classe 3. A value that matches neither form
        // falls back to class I.
        int classe = 1;
        for (int i = 1; i <= 5; ++i)
            if (ativ == QString::number(i) + QLatin1Char(' ') || ativ == QString::number(i)) classe = i;
        setValor(QStringLiteral("txtClasse"), kClasses.at(classe - 1));
        m_classe = QString::number(classe);
        for (const Tributo& t : kTributos) {
            const QString n = QString::fromLatin1(t.nome);
            setValor(QStringLiteral("chk") + n, txt(t.flag) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
            setValor(QStringLiteral("txtPercAliq") + n, fmt2(Valor::fromVariant(rec.value(QString::fromLatin1(t.perc))), false));
            setValor(QStringLiteral("txtDiaVenc") + n, txt(t.dia));
            setValor(QStringLiteral("txtCodRecolhe") + n, txt(t.codrec));
        }
        setValor(QStringLiteral("txtPercBCCSLL"), fmt2(Valor::fromVariant(rec.value(QStringLiteral("CSLLPERCBCPRES"))), false));
        setValor(QStringLiteral("txtPercBCIRPJ"), fmt2(Valor::fromVariant(rec.value(QStringLiteral("IRFPPERCBCPRES"))), false));
        setValor(QStringLiteral("txtValorExcedente"), fmt2(Valor::fromVariant(rec.value(QStringLiteral("IRFPVALPARCEXC"))), true));
        setValor(QStringLiteral("txtPercExcedente"), fmt2(Valor::fromVariant(rec.value(QStringLiteral("IRFPPERCPARCEXC"))), false));
    });
}

// Runs the date's validator again under the empty mode, so that the row is read afresh from the
// table, shown and remembered.
void frmTabPTributo::recarregaRegistro() {
    comModo(QString(), [this] { validaCampo(QStringLiteral("txtVigencia")); });
}

// Used at opening and by limpar. The descending order makes first() return the latest validity.
// desabilitaManutencao has to run before the setEnabled calls, so that the buttons chosen here
// stay enabled.
void frmTabPTributo::carregaInicial() {
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblVigencia"))) l->setPalette(QApplication::palette());
    desabilitaManutencao();
    try {
        const auto rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM PARAMTRIBEMP WHERE CodigoEmp = ? ORDER BY VIGENCIA DESC "), {m_empresa});
        if (rec) {
            carregaRegistroTributo(*rec);
            botao(QStringLiteral("cmdAlterar"))->setEnabled(true);
            botao(QStringLiteral("cmdExcluir"))->setEnabled(true);
        } else {
            setValor(QStringLiteral("txtVigencia"), QString());
            // A blank stands for no code yet. Before a write, validacaoPreGravacao runs both combo
            // validators, which set the codes from the chosen items.
            m_regime = QStringLiteral(" ");
            m_classe = QStringLiteral(" ");
            for (const Tributo& t : kTributos) {
                const QString n = QString::fromLatin1(t.nome);
                setValor(QStringLiteral("chk") + n, QStringLiteral("N"));
                setValor(QStringLiteral("txtPercAliq") + n, QStringLiteral("0"));
                setValor(QStringLiteral("txtDiaVenc") + n, QString());
                setValor(QStringLiteral("txtCodRecolhe") + n, QString());
            }
            for (const char* n : {"txtPercBCCSLL", "txtPercBCIRPJ", "txtValorExcedente", "txtPercExcedente"})
                setValor(QString::fromLatin1(n), QStringLiteral("0"));
            botao(QStringLiteral("cmdIncluir"))->setEnabled(true);
        }
        // Kept with the key now on screen (the latest validity shown, or none).
        lembraLeitura(rec);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

// Entering the date starts a new choice: the label loses its red until validaVigencia accepts a
// date again. Called by the event filter and directly by vaiParaChave.
void frmTabPTributo::vigenciaRecebeFoco() {
    carregaGrade();
    desabilitaManutencao();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblVigencia"))) l->setPalette(QApplication::palette());
}

// Watches without consuming: the event is passed on, so the field still receives its focus.
bool frmTabPTributo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == controle(QStringLiteral("txtVigencia"))) vigenciaRecebeFoco();
    return RegisterWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- grid

void frmTabPTributo::preencheGrade() {
    FlexGrid* g = grade();
    const QStringList& headings = cabecalhos();
    // One entry for each of the columns 0 to 24. The keys in 25 to 27 have none, so the loops that
    // read align must stop at 24.
    static const int align[] = {1, 1, 1, 1, 6, 4, 1, 1, 6, 4, 1, 1, 6, 4, 1, 6, 1, 6, 4, 1, 6, 6, 6, 1, 4};
    // Qt keeps override cursors on a stack, so both ways out of this method must restore it
    // exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(headings);
    for (int c = 0; c < 28; ++c) g->setColWidth(c, 0);
    for (int c = 0; c < 24; ++c) g->ajustaCelula(-1, c, align[c], headings.at(c));
    try {
        // The cells below read the result by position, so a column added or moved here shifts
        // their indexes.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT Vigencia, Tipo, CodigoAtiv, PIS, PisPerc, PISDia, PISCodRec, COFINS, COFINSPerc, "
                           "COFINSDia, COFINSCodRec, CSLL, CSLLPerc, CSLLDia, CSLLCodRec, CSLLPercBCPres, IRFP, "
                           "IRFPPerc, IRFPDia, IRPJCodRec, IRFPPercBCPres, IRFPValParcExc, IRFPPercParcExc, DataAtual, "
                           "CodigoMatricula FROM PARAMTRIBEMP WHERE CodigoEmp = ? ORDER BY VIGENCIA DESC "),
            {m_empresa});
        while (q.next()) {
            QStringList cells;
            const QDate vig = dataDoBanco(q.value(0));
            const QDate atual = dataDoBanco(q.value(23));
            auto num = [&](int i) { return fmt2(Valor::fromVariant(q.value(i)), false); };
            auto txt = [&](int i) { return q.value(i).toString().trimmed(); };
            const QString tipo = txt(1);
            const QString ativ = q.value(2).toString();
            // Zero stands for a code outside 1 to 5 and leaves the cell blank.
            int classe = 0;
            for (int i = 1; i <= 5; ++i)
                if (ativ == QString::number(i) + QLatin1Char(' ') || ativ == QString::number(i)) classe = i;
            cells << vig.toString(QStringLiteral("dd/MM/yyyy"))
                  << (tipo == QLatin1String("P") ? kRegimes.at(0) : tipo == QLatin1String("R") ? kRegimes.at(1) : QStringLiteral(" "))
                  << (classe ? kClasses.at(classe - 1) : QStringLiteral(" "));
            // Three taxes share the layout flag, rate, day, code: base 7 fills cells 7 to 10 with
            // COFINS. IRPJ is written apart because the CSLL base comes before it, at 15.
            for (int base : {3, 7, 11}) cells << txt(base) << num(base + 1) << txt(base + 2) << txt(base + 3);
            // Query and grid positions agree up to 22. Then the user, query column 24, goes to
            // cell 23 and the change date, query column 23, to cell 24. The last three cells are
            // sort keys, so 31/12/2023 is also kept as 20231231.
            cells << num(15) << txt(16) << num(17) << txt(18) << txt(19) << num(20)
                  << fmt2(Valor::fromVariant(q.value(21)), true) << num(22) << txt(24)
                  << atual.toString(QStringLiteral("dd/MM/yyyy")) << vig.toString(QStringLiteral("yyyyMMdd"))
                  << Valor::fromVariant(q.value(21)).toPlain(2) << atual.toString(QStringLiteral("yyyyMMdd"));
            const int r = g->addRow(cells);
            // Regime and class pass a fixed text, Presumido and III, so what ajustaCelula receives
            // for them does not vary with the row.
            for (int c = 0; c < 25; ++c)
                g->ajustaCelula(r, c, align[c], c == 1 ? kRegimes.at(0) : c == 2 ? QStringLiteral("III") : cells.at(c));
        }
    } catch (const DatabaseError& e) {
        // Repainting and the cursor are put back before the error is reported, so the message does
        // not appear under a wait cursor.
        g->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        erroFatal(e);
        return;
    }
    // With no rows a blank one is added, so setCurrentCell has a cell to go to. carregaLinhaGrade
    // ignores it because its date is blank.
    if (g->rows() == 0) g->addRow();
    // Zero width hides the keys but leaves them readable for ordenaGrade.
    for (int c = 25; c < 28; ++c) g->setColWidth(c, 0);
    g->setCurrentCell(0, 1);
    g->scrollToTop();
    g->horizontalScrollBar()->setValue(0);
    g->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Copies the cell texts, sorts the copies and writes them back in place. Rows with equal keys keep
// their present order, because the sort is stable.
void frmTabPTributo::ordenaGrade(int col) {
    FlexGrid* g = grade();
    const int key = colunaChave(col);
    const bool numero = kColunasNumero.contains(col) && col != 0 && col != 24;
    // The keyed columns also compare as numbers: 20231231 is greater than 20230105, which is date
    // order.
    const bool chaveNumero = col == 0 || col == 21 || col == 24 || numero;
    // A reference, so the flip below lasts until the next click. The same flag serves whichever
    // column is clicked.
    bool& toggle = alternanciaOrdem();
    // Text columns: descending first; number columns: ascending first.
    const bool asc = chaveNumero ? !toggle : toggle;
    toggle = !toggle;
    QList<QStringList> rows;
    for (int r = 0; r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c) cells << g->textMatrix(r, c);
        rows << cells;
    }
    // A cell that cannot be read as a number counts as zero.
    auto valorDe = [](const QString& t) { return ValorMonetario(t).value_or(Valor()); };
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        if (chaveNumero) {
            const Valor va = valorDe(a.value(key)), vb = valorDe(b.value(key));
            // Descending swaps the operands instead of negating the test: a negated comparison
            // would be true for equal values, which std::stable_sort does not allow.
            return asc ? va < vb : vb < va;
        }
        return asc ? a.value(key) < b.value(key) : b.value(key) < a.value(key);
    });
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) g->setTextMatrix(r, c, rows.at(r).at(c));
    g->setCurrentCell(0, col);
}

// Turns 31/12/2023 into 31122023, the form the date field takes, and lets the validator do the
// loading, so the values shown come from the table and not from the cells. A disabled date field
// is filled but not validated.
void frmTabPTributo::carregaLinhaGrade(int row) {
    const QString d = grade()->textMatrix(row, 0);
    if (d.trimmed().isEmpty()) return;
    setValor(QStringLiteral("txtVigencia"), QString(d).remove(QLatin1Char('/')));
    if (controle(QStringLiteral("txtVigencia"))->isEnabled())
        comModo(QString(), [this] { validaCampo(QStringLiteral("txtVigencia")); });
}

// ---------------------------------------------------------------- writes

bool frmTabPTributo::validacaoPreGravacao() {
    // Checked in this order, and the first refusal ends it. The revenue codes have no validator,
    // so they are not listed.
    static const char* const kOrdem[] = {"txtVigencia", "txtRegime", "txtClasse", "txtPercAliqPIS", "txtDiaVencPIS",
                                         "txtPercAliqCOFINS", "txtDiaVencCOFINS", "txtPercAliqCSLL", "txtDiaVencCSLL",
                                         "txtPercAliqIRPJ", "txtDiaVencIRPJ",
                                         // Also the bases and the excess, so a value typed without Enter
                                         // is refused before it is stored.
                                         "txtPercBCCSLL", "txtPercBCIRPJ", "txtValorExcedente", "txtPercExcedente"};
    for (const char* n : kOrdem)
        if (!validaEmModo(QString::fromLatin1(n))) return false;
    return true;
}

// The validity date comes from its field; the rest as the window shows it, coded.
QList<QPair<QString, QVariant>> frmTabPTributo::valoresGravacao() {
    // The tax fields were given no column in the constructor, so their values are added here under
    // the table's column names.
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    auto numero = [this](const QString& n) { return leValor(valor(n)).value_or(Valor()).toVariant(2); };
    // Pads to two digits: 5 gives 005 and then 05, 15 gives 0015 and then 15, and an empty day
    // gives 00.
    auto dia = [this](const QString& n) { return (QStringLiteral("00") + valor(n).trimmed()).right(2); };
    auto add = [&out](const QString& c, const QVariant& v) { out << qMakePair(c, v); };
    add(QStringLiteral("Tipo"), m_regime);
    add(QStringLiteral("CodigoAtiv"), brancos(m_classe, 2));
    for (const Tributo& t : kTributos) {
        const QString n = QString::fromLatin1(t.nome);
        add(QString::fromLatin1(t.flag), valor(QStringLiteral("chk") + n));
        add(QString::fromLatin1(t.perc), numero(QStringLiteral("txtPercAliq") + n));
        add(QString::fromLatin1(t.dia), dia(QStringLiteral("txtDiaVenc") + n));
        add(QString::fromLatin1(t.codrec), brancos(tiraApostrofo(valor(QStringLiteral("txtCodRecolhe") + n)), 5));
        if (n == QLatin1String("CSLL")) add(QStringLiteral("CSLLPERCBCPRES"), numero(QStringLiteral("txtPercBCCSLL")));
    }
    add(QStringLiteral("IRFPPERCBCPRES"), numero(QStringLiteral("txtPercBCIRPJ")));
    add(QStringLiteral("IRFPVALPARCEXC"), numero(QStringLiteral("txtValorExcedente")));
    add(QStringLiteral("IRFPPERCPARCEXC"), numero(QStringLiteral("txtPercExcedente")));
    return out;
}

// After every write, delete and clear: the validity date, with the grid read again.
void frmTabPTributo::vaiParaChave() {
    // No focus event comes when the field already has the focus, so the refresh is also called
    // directly. When the focus does move, the grid is read twice.
    controle(QStringLiteral("txtVigencia"))->setFocus();
    vigenciaRecebeFoco();
}

// carregaInicial replaces the values on screen and the remembered row before the focus goes back
// to the date.
void frmTabPTributo::limpar() {
    carregaInicial();
    vaiParaChave();
}

}  // namespace vexqz
