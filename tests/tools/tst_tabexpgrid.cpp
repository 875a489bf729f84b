// The grid export writes the shown columns of a grid, delimited or fixed-width, byte-exact.
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"
#include "tools/frmTabExpGrid.h"

namespace in_tst_tabexpgrid {
using namespace vexqz;
using Formato = frmTabExpGrid::Formato;

namespace {
// Code (right-aligned), a hidden sort key, and a name with accents.
void preenche(FlexGrid& g) {
    g.setHeadings({QStringLiteral("Código"), QStringLiteral("Chave"), QStringLiteral("Descrição")});
    // The two trailing spaces are deliberate: the delimited rows expect "Ação" directly followed
    // by the line end, so the export has to trim them.
    g.addRow({QStringLiteral("7"), QStringLiteral("0007"), QStringLiteral("Ação  ")});
    g.addRow({QStringLiteral("123"), QStringLiteral("0123"), QStringLiteral("Pão")});
    g.setColAlignment(0, 7);
    // "Código" already fills its six-character column, so the heading's alignment leaves no trace
    // in the expected bytes; only the data rows show padding.
    g.setHeadingAlignment(0, 6);
    // Width zero is what hides "Chave": neither its heading nor its values may appear in any
    // expected output.
    g.setColWidth(1, 0);
}
}  // namespace

class TstTabExpGrid : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so messages recorded in one
    // case do not carry over to the next.
    void init() { DialogService::install(new ScriptedDialogService); }

    void writesTheExpectedBytes_data() {
        // The enum travels as a plain int and is cast back at the call; the type named in QFETCH
        // must match the column type exactly.
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("semAcentos");
        QTest::addColumn<QByteArray>("esperado");
        // Accents are single Latin-1 bytes. The literal is split after \xf3 because a hex escape
        // takes every hex digit that follows, and the "d" of "digo" is one.
        QTest::newRow("delimited") << int(Formato::Delimitado) << false
                                   << QByteArray("C\xf3" "digo;Descri\xe7\xe3o\r\n7;A\xe7\xe3o\r\n123;P\xe3o\r\n");
        // Each column is as wide as its longest text, heading included, with no separator: 6 for
        // "Código" and 9 for "Descrição". So "7" gets five spaces before it and "Ação" five after.
        QTest::newRow("fixed width") << int(Formato::TamanhoFixo) << false
                                     << QByteArray("C\xf3" "digoDescri\xe7\xe3o\r\n     7A\xe7\xe3o     \r\n"
                                                   "   123P\xe3o      \r\n");
        QTest::newRow("delimited without accents") << int(Formato::Delimitado) << true
                                                   << QByteArray("Codigo;Descricao\r\n7;Acao\r\n123;Pao\r\n");
    }
    void writesTheExpectedBytes() {
        QFETCH(int, formato);
        QFETCH(bool, semAcentos);
        QFETCH(QByteArray, esperado);
        FlexGrid g;
        preenche(g);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("consulta sem extensão"));
        QVERIFY(frmTabExpGrid::grava(caminho, &g, Formato(formato), QStringLiteral(";"), semAcentos));
        QFile f(caminho);  // the name as chosen, no extension added
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), esperado);
    }

    // The file field shows a path of fifty characters whole, with the window as it opens.
    void fileFieldHasRoomForAPath() {
        auto* g = new FlexGrid;
        preenche(*g);
        frmTabExpGrid w(g);
        const QString caminho = QStringLiteral("/home/usuario/documentos/exportacoes/consultas.txt");
        QCOMPARE(caminho.size(), 50);
        w.txtArquivo()->setText(caminho);
        w.show();
        // The width is only meaningful once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QLineEdit* campo = w.txtArquivo();
        QVERIFY2(campo->width() >= campo->fontMetrics().horizontalAdvance(caminho),
                 qPrintable(QStringLiteral("%1 px").arg(campo->width())));
        delete g;
    }

    void windowWritesWithItsChoicesAndRefusesAnEmptyGrid() {
        auto* dialogs = new ScriptedDialogService;
        DialogService::install(dialogs);
        FlexGrid vazio;
        // Headings alone do not count as data; a grid without rows is refused with a null window
        // and exactly one message.
        vazio.setHeadings({QStringLiteral("A")});
        QCOMPARE(frmTabExpGrid::abre(&vazio), nullptr);
        QCOMPARE(dialogs->messages(), QStringList{kMsgDadosInsuficientes});

        auto* g = new FlexGrid;
        preenche(*g);
        QTemporaryDir dir;
        frmTabExpGrid w(g);
        w.txtArquivo()->setText(dir.filePath(QStringLiteral("saida.txt")));
        w.optTamanhoFixo()->setChecked(true);
        QVERIFY(w.gera());
        QFile f(dir.filePath(QStringLiteral("saida.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("C\xf3" "digoDescri\xe7\xe3o\r\n     7"));
        // The query window closed meanwhile: nothing to write.
        delete g;
        // The window outlives its grid here, so gera must notice the deletion and refuse with the
        // same message as for an empty grid.
        QVERIFY(!w.gera());
        QCOMPARE(dialogs->lastMessage(), kMsgDadosInsuficientes);
    }
};

VEXQZ_TEST_MAIN(TstTabExpGrid)

}  // namespace in_tst_tabexpgrid
#include "tst_tabexpgrid.moc"
