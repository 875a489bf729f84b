/*
 * Checks ReportFrame, which lays text lines out in pages under a numbered heading, and the
 * functions that print it. Lines, breaks and headings go into a report first; textPages then gives
 * the pages as strings, while toPdf and toPrinter write them out. Questions to the user pass
 * through DialogService, where a ScriptedDialogService gives prepared answers and records in shown
 * what would have appeared. That service is shared by the whole program, so a test installs its
 * own before calling code that asks something, and cleanup removes it.
 */
#include "platform/DialogService.h"
#include "platform/ReportFrame.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace in_tst_reportframe {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {
const QString kTitle1 = QStringLiteral("QZ - 1.1.5.3- Consulta Permissões EMPRESA DEMO");
const QString kTitle2 = QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA");

// The date is fixed so that heading text can be compared exactly. A page of this report opens with
// eight lines: a rule, two titles, the four heading lines and a rule, so its body begins at index
// 8.
ReportFrame sampleReport() {
    ReportFrame report({kTitle1, kTitle2}, QPageLayout::Landscape, 155);
    report.setDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    report.setHeadingLines({QString(), QStringLiteral("EMPRESA DE: 00 ATÉ 99"), QString(),
                            QStringLiteral("MATR./EMPRESA   FUNÇÃO")});
    return report;
}

// Returns the pointer so that a test can fill in answers and files before the call and read shown
// after it.
ScriptedDialogService* installScripted() {
    auto* scripted = new ScriptedDialogService;
    DialogService::install(scripted);
    return scripted;
}
}  // namespace

class TstReportFrame : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this after each test function and each data row, failed ones too, so answers left
    // over from one row cannot reach the next.
    void cleanup() { DialogService::install(nullptr); }

    void paginatesWithNumberedHeadings() {
        ReportFrame report = sampleReport();
        // The room on a page is asked of the report, not written down here, and the line counts
        // below are derived from it.
        const int perPage = report.bodyLinesPerPage();
        QVERIFY2(perPage > 20, qPrintable(QString::number(perPage)));
        // Two full pages and one line more: if a page held 40 lines, these would be 81, on pages
        // of 40, 40 and 1.
        for (int i = 0; i < 2 * perPage + 1; ++i) report.addLine(QStringLiteral("linha %1").arg(i));

        const QList<QStringList> pages = report.textPages();
        QCOMPARE(pages.size(), 3);
        const QString rule(155, QLatin1Char('-'));
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList& page = pages.at(p);
            QCOMPARE(page.at(0), rule);
            QVERIFY(page.at(1).startsWith(kTitle1));
            QCOMPARE(page.at(1).size(), 155);
            // The label takes 12 characters and the number five, so the text starts at 155 - 17 =
            // 138 and ends in the last column.
            QCOMPARE(page.at(1).mid(138), QStringLiteral("PÁGINA :    ") + QString::number(p + 1).rightJustified(5));
            QVERIFY(page.at(2).startsWith(kTitle2));
            // Seven characters of label and 16 of date and time: 155 - 23 = 132.
            QCOMPARE(page.at(2).mid(132), QStringLiteral("DATA : 05/03/2024 14:07"));
            QCOMPARE(page.at(4), QStringLiteral("EMPRESA DE: 00 ATÉ 99"));
            QCOMPARE(page.at(6), QStringLiteral("MATR./EMPRESA   FUNÇÃO"));
            QCOMPARE(page.at(7), rule);
            // No body line is lost or repeated at a break: the page at index 1 starts with line
            // perPage, the one before it having ended with perPage - 1.
            QCOMPARE(page.at(8), QStringLiteral("linha %1").arg(p * perPage));
        }
        QCOMPARE(pages.at(0).size(), 8 + perPage);
        QCOMPARE(pages.at(2).size(), 8 + 1);
        // Every page fits: heading, rules and top margin within the lines of the paper.
        QVERIFY(pages.at(0).size() + 1 <= report.linesPerPage());
    }

    void pageNumberFormat_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "    1";
        QTest::newRow("12") << 12 << "   12";
        // The thousands dot takes one of the five places, so 1234 fills the width exactly.
        QTest::newRow("1234") << 1234 << "1.234";
    }
    void pageNumberFormat() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QCOMPARE(ReportFrame::pageNumberText(page), text);
    }

    void narrowerReportPlacesHeadingAtItsEnd() {
        // A 134-column report with seconds in its date: both end at the last column.
        ReportFrame report({QStringLiteral("QZ - NF-e"), QStringLiteral("IMPORTAÇÃO")}, QPageLayout::Landscape, 134);
        report.setDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
        report.setDateFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        report.addLine(QStringLiteral("STATUS"));
        const QStringList page = report.textPages().value(0);
        // The heading is placed from the right: 134 - 17 = 117 counted from zero, so column 118
        // counted from one. With seconds the date has 19 characters and its label 7, so DATA
        // starts at 134 - 26 = 108, column 109.
        QCOMPARE(page.at(1).indexOf(QStringLiteral("PÁGINA :")) + 1, 118);
        QCOMPARE(page.at(1).mid(129), QStringLiteral("    1"));
        QCOMPARE(page.at(2).indexOf(QStringLiteral("DATA :")) + 1, 109);
        QCOMPARE(page.at(2).mid(115), QStringLiteral("31/12/2024 23:59:58"));
    }

    void sectionsBreaksAndKeptRows() {
        ReportFrame report = sampleReport();
        report.newPage();  // before the first line: no empty page
        report.setHeadingLines({QStringLiteral("PIS")});
        // Asked after the heading went from four lines to one, because the count has to be that of
        // the page about to be filled.
        const int perPage = report.bodyLinesPerPage();
        // Adds p0 to p(perPage - 2), which leaves one line free.
        for (int i = 0; i < perPage - 1; ++i) report.addLine(QStringLiteral("p%1").arg(i));
        report.ensureRoom(2);  // one line left: the two-line row goes to the next page
        report.addLine(QStringLiteral("row a"));
        report.addLine(QStringLiteral("row b"));
        report.newPage();
        // Set after the break, so COFINS heads the third page while the second keeps PIS. The page
        // number runs on across the sections.
        report.setHeadingLines({QStringLiteral("COFINS")});
        // The rule is a body line of its own, drawn over the full 155 columns.
        report.addRule();
        report.addLine(QStringLiteral("TOTAL GERAL"));

        const QList<QStringList> pages = report.textPages();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(0).at(3), QStringLiteral("PIS"));
        QCOMPARE(pages.at(0).last(), QStringLiteral("p%1").arg(perPage - 2));
        QCOMPARE(pages.at(1).at(3), QStringLiteral("PIS"));
        QCOMPARE(pages.at(1).mid(5), (QStringList{"row a", "row b"}));
        QCOMPARE(pages.at(2).at(3), QStringLiteral("COFINS"));
        QCOMPARE(pages.at(2).mid(5), (QStringList{QString(155, QLatin1Char('-')), "TOTAL GERAL"}));
        QVERIFY(pages.at(2).at(1).endsWith(QStringLiteral("    3")));
    }

    void emptyReportStillHasItsHeadingPage() {
        // addLine is not called at all, and the report still has one page, not zero.
        ReportFrame report = sampleReport();
        QCOMPARE(report.textPages().size(), 1);
    }

    void writesPdf() {
        QTemporaryDir dir;
        ReportFrame report = sampleReport();
        // Five lines more than a page holds, so the PDF has to contain a page break.
        for (int i = 0; i < report.bodyLinesPerPage() + 5; ++i) report.addLine(QStringLiteral("linha %1").arg(i));
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        QVERIFY(report.toPdf(path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.size() > 1000);
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));

        // A folder that does not exist makes toPdf return false.
        QVERIFY(!report.toPdf(dir.filePath(QStringLiteral("no/such/folder/r.pdf"))));
    }

    // A PDF written as the save dialog or the print dialog's "print to file" asks: made without a
    // scratch file, so a temporary folder that cannot take one is no failure; a disk that cannot
    // take the file (here the size limit cuts it, as a full disk does) is told naming the file
    // and why, the earlier file kept and nothing left beside it.
    void pdfWhereTheDiskFails_data() {
        QTest::addColumn<bool>("printer");  // through a PDF printer rather than toPdf
        QTest::addColumn<QString>("fault");
        QTest::newRow("to a file, size limit") << false << "limit";
        QTest::newRow("to a file, no temporary folder") << false << "tmp";
        QTest::newRow("print to file, size limit") << true << "limit";
        QTest::newRow("print to file, no temporary folder") << true << "tmp";
    }
    void pdfWhereTheDiskFails() {
        QFETCH(bool, printer);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        ReportFrame report = sampleReport();
        for (int i = 0; i < 3 * report.bodyLinesPerPage(); ++i) report.addLine(QStringLiteral("linha %1").arg(i));
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        // An earlier file at the same path shows whether a failed write keeps the old contents.
        // The block below closes it, so its bytes are written out before the report is.
        const QByteArray anterior("anterior");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(anterior);
        }
        // Both routes write to the same path, so the checks below serve either. A QPrinter starts
        // out in portrait and has to be turned to match the report.
        const auto imprime = [&](QString* erro) {
            if (!printer) return report.toPdf(path, erro);
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setPageOrientation(QPageLayout::Landscape);
            p.setOutputFileName(path);
            return report.toPrinter(p, erro);
        };
        QString erro;
        if (fault == QLatin1String("limit")) {
            // ok starts as true, so QVERIFY(!ok) needs a real refusal from imprime. The limit
            // lives in the inner block so that the checks after it run without it.
            bool ok = true;
            {
                const test::FileSizeLimit limite(2000);
                QVERIFY(limite.ok());
                ok = imprime(&erro);
            }
            QVERIFY(!ok);
            test::confereCortado(erro, path, anterior);
            return;
        }
        // TMPDIR belongs to the whole process, so it is put back before the result is checked: a
        // failed QVERIFY returns at once and would carry the changed value into later tests. An
        // unset variable reads as a null array, and writing that back would leave it set but
        // empty, hence qunsetenv.
        const QByteArray tmpAntes = qgetenv("TMPDIR");
        // sem/pasta is not created, so no scratch file can be opened there.
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("sem/pasta"))));
        const bool ok = imprime(&erro);
        qputenv("TMPDIR", tmpAntes);
        if (tmpAntes.isNull()) qunsetenv("TMPDIR");
        QVERIFY2(ok, qPrintable(erro));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray conteudo = pdf.readAll();
        // The start and end markers together show that the file was written to its end.
        QVERIFY(conteudo.startsWith("%PDF-"));
        QVERIFY(conteudo.trimmed().endsWith("%%EOF"));
        // The newline in the pattern leaves out "/Type /Pages", the node that groups the pages, so
        // the count is that of the pages themselves.
        QCOMPARE(conteudo.count("/Type /Page\n"), qsizetype(report.pageCount()));
    }

    void confirmaOrientacao_data() {
        // wanted is 1 for portrait and 2 for landscape. Other values, here 0 and 3, ask for
        // neither and are accepted without a box.
        QTest::addColumn<int>("wanted");
        QTest::addColumn<bool>("printerLandscape");
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("message");  // empty: no box

        // Compared character for character, accents and line breaks included, so a change of
        // wording in the dialog has to be made here too.
        const QString needLandscape = QStringLiteral(
            "A impressora esta configurada para imprimir no modo retrato.\n"
            "No entanto é necessário imprimir este relatorio no modo paisagem.\nDeseja prosseguir?");
        const QString needPortrait = QStringLiteral(
            "A impressora esta configurada para imprimir no modo paisagem.\n"
            "No entanto é possível imprimir este relatorio no modo retrato.\nDeseja prosseguir?");
        const QList<MsgAnswer> none;
        QTest::newRow("landscape wanted and set") << 2 << true << none << true << QString();
        QTest::newRow("portrait wanted and set") << 1 << false << none << true << QString();
        QTest::newRow("wanted neither (3)") << 3 << false << none << true << QString();
        QTest::newRow("wanted neither (0)") << 0 << true << none << true << QString();
        QTest::newRow("landscape wanted, yes") << 2 << false << QList<MsgAnswer>{MsgAnswer::Yes} << true << needLandscape;
        QTest::newRow("landscape wanted, no") << 2 << false << QList<MsgAnswer>{MsgAnswer::No} << false << needLandscape;
        // No answer is scripted, and the result must be false: printing goes ahead against the
        // printer's setting only on a Yes.
        QTest::newRow("landscape wanted, default") << 2 << false << none << false << needLandscape;
        QTest::newRow("portrait wanted, yes") << 1 << true << QList<MsgAnswer>{MsgAnswer::Yes} << true << needPortrait;
        QTest::newRow("portrait wanted, no") << 1 << true << QList<MsgAnswer>{MsgAnswer::No} << false << needPortrait;
    }

    void confirmaOrientacao() {
        QFETCH(int, wanted);
        QFETCH(bool, printerLandscape);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(bool, expected);
        QFETCH(QString, message);

        ScriptedDialogService* dialogs = installScripted();
        dialogs->answers = answers;
        QPrinter printer(QPrinter::HighResolution);
        // PDF output gives a printer whose orientation can be set with no real device installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(printerLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);

        QCOMPARE(ConfirmaOrientacaoImpressora(wanted, printer), expected);
        // The function must decide by itself here, without asking.
        if (message.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs->shown.size(), 1);
        const auto& box = dialogs->shown.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("ATENÇÃO!"));
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(box.buttons, MsgButtons::YesNo);
    }

    void encerraImpressaoEndsTheJobAndResetsCopies() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(3);
        // Declared after printer, so it is destroyed first; a painter must not outlive the device
        // it draws on.
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        painter.drawText(QPointF(100, 100), QStringLiteral("x"));
        // Gets the printer alone, yet has to end the painter still open on it, which completes the
        // PDF. The copies go from 3 back to 1, so a next job on this printer does not inherit
        // them.
        EncerraImpressao(printer);
        QVERIFY(!painter.isActive());
        QCOMPARE(printer.copyCount(), 1);
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // The save dialog starts at the proposal of the window, else where the last PDF went.
    void imprimeRelatorioToPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saida.pdf"));
        const QString proposta = dir.filePath(QStringLiteral("notas.pdf"));
        ScriptedDialogService* dialogs = installScripted();
        // No in this box chooses the PDF and Yes the printer. The first save dialog returns path,
        // the second an empty name, which stands for Cancel. Over both calls shown therefore holds
        // message, saveFile, message, saveFile at indexes 0 to 3.
        dialogs->answers = {MsgAnswer::No, MsgAnswer::No};
        dialogs->files = {path, QString()};
        ReportFrame report = sampleReport();
        report.addLine(QStringLiteral("linha"));
        QVERIFY(imprimeRelatorio(nullptr, report, proposta));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown.at(0).buttons, MsgButtons::YesNoCancel);
        QCOMPARE(dialogs->shown.at(1).kind, QStringLiteral("saveFile"));
        QCOMPARE(dialogs->shown.at(1).path, proposta);
        QVERIFY(!imprimeRelatorio(nullptr, report));
        // The first dialog opened at proposta but path was chosen; without a proposal the next one
        // has to start at path, the file really written.
        QCOMPARE(dialogs->shown.at(3).path, path);
    }

    // A name typed without an extension gets ".pdf", as the save dialog gives it; a name's own
    // extension is kept and the folder is never touched.
    void imprimeRelatorioPdfName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << u"saida"_s << u"saida.pdf"_s;
        QTest::newRow("already pdf") << u"saida.pdf"_s << u"saida.pdf"_s;
        QTest::newRow("upper case") << u"SAIDA.PDF"_s << u"SAIDA.PDF"_s;
        QTest::newRow("an extension of its own") << u"notas.2026"_s << u"notas.2026"_s;
        QTest::newRow("folder with a dot") << u"rel.out/saida"_s << u"rel.out/saida.pdf"_s;
    }
    void imprimeRelatorioPdfName() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The folder has to exist beforehand, since a PDF cannot be written into a missing one.
        QVERIFY(QDir(dir.path()).mkpath(u"rel.out"_s));
        ScriptedDialogService* dialogs = installScripted();
        dialogs->answers = {MsgAnswer::No};
        dialogs->files = {dir.filePath(typed)};
        ReportFrame report = sampleReport();
        report.addLine(QStringLiteral("linha"));
        QString gravado;
        // The last argument receives the name actually written, which differs from the typed one
        // when .pdf was added.
        QVERIFY(imprimeRelatorio(nullptr, report, {}, &gravado));
        QCOMPARE(gravado, dir.filePath(written));
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
        if (typed != written) QVERIFY(!QFileInfo::exists(dir.filePath(typed)));
    }

    void imprimeRelatorioCancelled_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("cancel") << MsgAnswer::Cancel << QStringList{"message"};
        QTest::newRow("print dialog cancelled") << MsgAnswer::Yes << QStringList{"message", "print"};
        QTest::newRow("save dialog cancelled") << MsgAnswer::No << QStringList{"message", "saveFile"};
    }
    void imprimeRelatorioCancelled() {
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, kinds);
        ScriptedDialogService* dialogs = installScripted();
        // No file name is scripted, so the save dialog comes back without one, as when it is
        // cancelled.
        dialogs->answers = {answer};
        dialogs->printAccepted = false;  // the print dialog's Cancel
        ReportFrame report = sampleReport();
        report.addLine(QStringLiteral("linha"));
        QVERIFY(!imprimeRelatorio(nullptr, report));
        QStringList shown;
        for (const auto& s : dialogs->shown) shown << s.kind;
        // Compares the order and number of dialogs too, so an error box shown after a cancel would
        // fail here.
        QCOMPARE(shown, kinds);
    }
};

VEXQZ_TEST_MAIN(TstReportFrame)

}  // namespace in_tst_reportframe
#include "tst_reportframe.moc"
