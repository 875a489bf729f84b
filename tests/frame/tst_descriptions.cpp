// A description beside its field, as the frame makes it (a label, or a box shown only), in a
// window of the work area: a short text keeps the window as it opened; a long one wraps over
// the lines it needs, the window growing to hold them without widening, and shrinking back when
// the text is short again. A label that knows where its texts come from keeps, from the start,
// the room the longest of them takes at its width: no more, no less; a longer text written since,
// once shown, keeps its room too.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "common/Session.h"
#include "common/Texto.h"
#include "frame/FieldControls.h"
#include "platform/Database.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_descriptions {
using namespace vexqz;

namespace {

const QString kCurto = QStringLiteral("MATRIZ - SAO PAULO");

// As long as the longest official description, in words as descriptions have them.
QString longo() {
    QString t;
    while (t.size() < 167) t += QStringLiteral("MANUTENÇÃO DE MÁQUINAS ");
    return t.left(167).trimmed();
}

// The description's control by kind: the label the frame puts beside a code, or a box shown only.
QWidget* novaDescricao(QWidget* janela, const QString& tipo) {
    if (tipo == QLatin1String("label")) return newDescriptionLabel(janela, QStringLiteral("lblDescricao"));
    const Field f{.name = QStringLiteral("txtDescricao"), .width = 60, .readOnly = true};
    return newFieldControl(janela, f, janela, [] {});
}

int precisa(const QWidget* d) { return d->heightForWidth(d->width()); }

// Shows text in the description as its window would: a label's text, a box's value.
void mostra(QWidget* d, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(d)) l->setText(text);
    else setControlValue(d, text);
}

}  // namespace

class TstDescriptions : public QObject {
    Q_OBJECT
private slots:
    void longTextWrapsAndTheWindowFollows_data();
    void longTextWrapsAndTheWindowFollows();
    void roomOfTheLongestStoredText_data();
    void roomOfTheLongestStoredText();
    void textWrittenLater_data();
    void textWrittenLater();
};

void TstDescriptions::longTextWrapsAndTheWindowFollows_data() {
    QTest::addColumn<QString>("tipo");
    QTest::newRow("description label") << QStringLiteral("label");
    QTest::newRow("read-only box") << QStringLiteral("box");
}

void TstDescriptions::longTextWrapsAndTheWindowFollows() {
    QFETCH(QString, tipo);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, true);
    gSessao().gMatricula = padTexto(QStringLiteral("DEMO"), 15);
    gSessao().gRestritoFuncoes = false;
    QPointer<QWidget> descricao;
    WindowRegistry::instance().add(QStringLiteral("mnuTabPai"), [tipo, &descricao] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Janela"));
        auto* g = new QGridLayout(w);
        auto* codigo = new QLineEdit(w);
        codigo->setObjectName(QStringLiteral("txtCodigo"));
        g->addWidget(new QLabel(QStringLiteral("Código"), w), 0, 0);
        descricao = novaDescricao(w, tipo);
        placeBesideField(g, 0, 1, codigo, descricao);
        g->addWidget(new QLabel(QStringLiteral("Observação"), w), 1, 0);
        g->addWidget(new QLineEdit(w), 1, 1);
        return w;
    });
    mdiMain main;
    main.resize(1024, 768);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget* w = main.openEntry(QStringLiteral("mnuTabPai"));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub && descricao);
    QCoreApplication::processEvents();
    const QSize aberta = sub->size();
    const int umaLinha = descricao->height();

    // A short text: nothing moves.
    mostra(descricao, kCurto);
    QCoreApplication::processEvents();
    QCOMPARE(sub->size(), aberta);
    QCOMPARE(descricao->height(), umaLinha);

    // A long one: wrapped whole, the window taller, never wider.
    mostra(descricao, longo());
    QTRY_VERIFY2(precisa(descricao) > umaLinha, "the long text was not wrapped");
    QTRY_VERIFY(sub->height() > aberta.height());
    QTRY_VERIFY2(descricao->height() >= precisa(descricao) && sub->height() >= sub->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("needs %1 px, has %2").arg(precisa(descricao)).arg(descricao->height())));
    QCOMPARE(sub->width(), aberta.width());

    // Short again: the window as it opened.
    mostra(descricao, kCurto);
    QTRY_COMPARE(sub->size(), aberta);
    QTRY_COMPARE(descricao->height(), umaLinha);
}

// The tax situations' descriptions (the label's source) as stored: the longest of them, shown in
// a label of a width, takes the height the empty label asked for from the start.
void TstDescriptions::roomOfTheLongestStoredText_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("width");
    const QString curto = QStringLiteral("OPERAÇÃO TRIBUTÁVEL");
    const QString medio = QStringLiteral("OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA SOBRE O VALOR DA RECEITA BRUTA DA PESSOA JURÍDICA");
    QTest::newRow("one line each") << QStringList{curto, QStringLiteral("OUTRAS OPERAÇÕES")} << 400;
    QTest::newRow("two lines at its width") << QStringList{curto, medio} << 400;
    QTest::newRow("one line in a wider window") << QStringList{curto, medio} << 900;
    QTest::newRow("the column's longest, narrow") << QStringList{curto, longo(), medio} << 300;
    QTest::newRow("blank-padded, short") << QStringList{curto + QString(60, QLatin1Char(' '))} << 300;
}

void TstDescriptions::roomOfTheLongestStoredText() {
    QFETCH(QStringList, stored);
    QFETCH(int, width);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    gBancoDados().execute(QStringLiteral("DELETE FROM QZSRFSTPis"));
    for (int i = 0; i < stored.size(); ++i)
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO) VALUES (?, ?)"),
                              {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), stored.at(i)});
    QWidget janela;
    QLabel* d = newDescriptionLabel(&janela, QStringLiteral("lblDescSTribPIS"));
    d->resize(width, d->sizeHint().height());
    const int vazio = d->sizeHint().height();
    // What a plain label of that width takes for each text, wrapped.
    QLabel simples;
    simples.setFont(d->font());
    simples.setWordWrap(true);
    int maior = d->fontMetrics().height();
    for (const QString& texto : stored) {
        simples.setText(texto.trimmed());
        maior = qMax(maior, simples.heightForWidth(width));
        d->setText(texto.trimmed());
        QCOMPARE(d->sizeHint().height(), vazio);
        d->clear();
    }
    // As tall as the longest text takes at its width, no taller.
    QCOMPARE(vazio, maior);
}

// A text of the label's source written after the label was made (at another station, say): one
// longer than those it kept room for grows it once shown, and the label keeps that room when
// cleared or shown a shorter one; one no longer leaves it as it was. A label made afterwards
// keeps the new text's room from the start.
void TstDescriptions::textWrittenLater_data() {
    QTest::addColumn<QString>("later");
    QTest::addColumn<bool>("grows");
    QTest::newRow("longer") << longo() << true;
    QTest::newRow("no longer") << QStringLiteral("OUTRAS OPERAÇÕES") << false;
}

void TstDescriptions::textWrittenLater() {
    QFETCH(QString, later);
    QFETCH(bool, grows);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    const QString curto = QStringLiteral("OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA");
    gBancoDados().execute(QStringLiteral("DELETE FROM QZSRFSTPis"));
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO) VALUES ('01', ?)"), {curto});
    QWidget janela;
    QLabel* d = newDescriptionLabel(&janela, QStringLiteral("lblDescSTribPIS"));
    const int width = 300;
    d->resize(width, d->sizeHint().height());
    const int antes = d->sizeHint().height();
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSRFSTPis (CODIGO, DESCRICAO) VALUES ('99', ?)"), {later});
    d->setText(later);
    const int mostrado = d->sizeHint().height();
    QCOMPARE(mostrado > antes, grows);
    d->setText(curto);
    QCOMPARE(d->sizeHint().height(), mostrado);
    d->clear();
    QCOMPARE(d->sizeHint().height(), mostrado);
    QLabel* nova = newDescriptionLabel(&janela, QStringLiteral("lblDescSTribPIS"));
    nova->resize(width, nova->sizeHint().height());
    QCOMPARE(nova->sizeHint().height(), mostrado);
}

VEXQZ_TEST_MAIN(TstDescriptions)

}  // namespace in_tst_descriptions
#include "tst_descriptions.moc"
