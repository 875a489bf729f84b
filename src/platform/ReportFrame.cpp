/*
 * Turns a report given line by line into numbered pages with a heading, and draws them on a
 * printer or into a PDF, or returns them as plain text. Calls that add text, rules, breaks or
 * headings just queue items; paginate replays the queue in order once the lines that fit a page
 * are known. That number comes from the font measured on the output device, so the same report may
 * break differently on other paper. PDF files are built in memory and then written whole, while
 * real printers are painted directly. The last functions ask the user for the destination and
 * carry the choice out.
 */
#include "platform/ReportFrame.h"

#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "platform/DialogService.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace vexqz {

namespace {

// The heading takes the title and heading lines plus one line of top margin and room for
// its two rules (a tenth of a line each, counted generously as two lines).
constexpr int kHeadingExtraLines = 3;

// Measures in device pixels of one font on one device, so they hold only for the device and
// resolution they were taken from.
struct Metrics {
    QFont font;
    qreal charWidth = 0;
    qreal lineHeight = 0;
    qreal ascent = 0;
    qreal left = 0;  // start of the column grid, centred on the printable width
    int linesPerPage = 0;
};

QFont reportFont(qreal points) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    font.setPointSizeF(points);
    return font;
}

// Fits the column grid to the printable width. A grid measuring 1200 pixels at 10 points on 1000
// printable ones gets 10 * 1000 / 1200 * 0.99 = 8.25 points, the last factor leaving slack for
// rounding in glyph widths. Smaller letters also mean more lines to a page.
Metrics metricsFor(const QPagedPaintDevice& device, int resolution, int columns, qreal points) {
    const QRect area = device.pageLayout().paintRectPixels(resolution);
    Metrics m;
    m.font = reportFont(points);
    QFontMetricsF fm(m.font, &device);
    const qreal block = columns * fm.horizontalAdvance(QLatin1Char('W'));
    if (block > area.width() && block > 0) {
        // The grid would run off the paper (a wide report on portrait paper): shrink the font.
        m.font.setPointSizeF(points * area.width() / block * 0.99);
        fm = QFontMetricsF(m.font, &device);
    }
    m.charWidth = fm.horizontalAdvance(QLatin1Char('W'));
    m.lineHeight = fm.height();
    m.ascent = fm.ascent();
    m.left = (area.width() - columns * m.charWidth) / 2;
    m.linesPerPage = m.lineHeight > 0 ? int(std::floor(area.height() / m.lineHeight)) : 0;
    return m;
}

void setUpPdf(QPrinter& printer, QPageLayout::Orientation orientation) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
}

// Counts at least two title lines because composeHeading always yields two, for the page number
// and the date. One title and two heading lines take 2 + 2 + 3 = 7 lines, so a page of 60 keeps 53
// for the body.
int headingLineCount(const QStringList& titles, const QStringList& headingLines) {
    return int(qMax<qsizetype>(2, titles.size()) + headingLines.size()) + kHeadingExtraLines;
}

}  // namespace

// The floor of 40 columns keeps the page number and date fields, placed back from the right edge,
// at positive columns.
ReportFrame::ReportFrame(const QStringList& titleLines, QPageLayout::Orientation orientation, int columns)
    : m_orientation(orientation), m_columns(qMax(40, columns)) {
    setTitleLines(titleLines);
}

// Kept twice: the queued copy takes effect on the next page opened, while the member holds the
// latest titles for bodyLinesPerPage and the document name.
void ReportFrame::setTitleLines(const QStringList& lines) {
    m_titleLines = lines;
    m_items.push_back({Item::Title, {}, 0, lines});
}

void ReportFrame::setHeadingLines(const QStringList& lines) {
    m_headingLines = lines;
    m_items.push_back({Item::Heading, {}, 0, lines});
}

void ReportFrame::addLine(const QString& text) { m_items.push_back({Item::Text, text, 1, {}}); }
void ReportFrame::addRule() { m_items.push_back({Item::Rule, {}, 1, {}}); }
void ReportFrame::newPage() { m_items.push_back({Item::Break, {}, 0, {}}); }
// Only records the request; whether the lines fit is decided in paginate, where the page's fill is
// known.
void ReportFrame::ensureRoom(int lines) { m_items.push_back({Item::Room, {}, lines, {}}); }

// Columns count from 1, and anything below 1 is taken as 1. Text overwrites what lies under it and
// short lines are padded first: "X" at column 5 of "AB" gives "AB  X".
void ReportFrame::putAt(QString& line, int column, const QString& text) {
    const int start = qMax(1, column) - 1;
    if (line.size() < start + text.size()) line = line.leftJustified(start + int(text.size()), QLatin1Char(' '));
    line.replace(start, text.size(), text);
}

QString ReportFrame::pageNumberText(int page) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(page).rightJustified(5, QLatin1Char(' '));
}

// The right-hand fields end at the last column. With 80 columns the page label starts at 64 and
// its number fills 76 to 80; a ten-character date starts at 71 with its label at 64, so both
// labels line up. A long title is overwritten there.
QStringList ReportFrame::composeHeading(const QStringList& titles, const QStringList& headingLines,
                                        int page) const {
    QString first = titles.value(0);
    putAt(first, m_columns - 16, QStringLiteral("PÁGINA :"));
    putAt(first, m_columns - 4, pageNumberText(page));

    QString second = titles.value(1);
    const QString date = m_when.toString(m_dateFormat);
    const int dateColumn = m_columns - int(date.size()) + 1;
    putAt(second, dateColumn - 7, QStringLiteral("DATA :"));
    putAt(second, dateColumn, date);

    QStringList out{first, second};
    out += titles.mid(2);
    out += headingLines;
    return out;
}

// Pages open lazily, when a text or rule needs one, so breaks at the end of the queue add no blank
// page and several breaks in a row count as one.
QVector<ReportFrame::Page> ReportFrame::paginate(int linesPerPage) const {
    QVector<Page> pages;
    QStringList titles;
    QStringList heading;
    int capacity = 0;
    int used = 0;
    bool breakPending = false;

    // The heading is composed here from the titles in force now; a title changed in mid-page shows
    // from the next page on, and the capacity is worked out again with it.
    auto openPage = [&] {
        Page page;
        page.number = int(pages.size()) + 1;
        page.heading = composeHeading(titles, heading, page.number);
        pages.push_back(page);
        capacity = qMax(1, linesPerPage - headingLineCount(titles, heading));
        used = 0;
        breakPending = false;
    };

    for (const Item& item : m_items) {
        switch (item.kind) {
            case Item::Title: titles = item.list; break;
            case Item::Heading: heading = item.list; break;
            case Item::Break:
                // A break before anything was printed would leave a blank first page.
                if (!pages.isEmpty()) breakPending = true;
                break;
            case Item::Room:
                // With 48 of 50 lines used, a request for 3 breaks the page (51 > 50) and one for
                // 2 does not. A request larger than a whole page just starts a new one, and the
                // text then flows on.
                if (!pages.isEmpty() && used + item.lines > capacity) breakPending = true;
                break;
            case Item::Text:
            case Item::Rule:
                if (pages.isEmpty() || breakPending || used >= capacity) openPage();
                pages.last().body.push_back(item);
                ++used;
                break;
        }
    }
    // A report with no body still comes out as one page carrying the last titles and headings set.
    if (pages.isEmpty()) openPage();
    return pages;
}

// Measured on an A4 PDF page set up as toPdf does it, not on the printer a user may choose.
int ReportFrame::linesPerPage() const {
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, m_orientation);
    return metricsFor(printer, printer.resolution(), m_columns, m_pointSize).linesPerPage;
}

int ReportFrame::bodyLinesPerPage() const {
    return qMax(1, linesPerPage() - headingLineCount(m_titleLines, m_headingLines));
}

// Breaks pages as toPdf would, with rules written as rows of dashes the width of the grid.
QList<QStringList> ReportFrame::textPages() const {
    const QString rule(m_columns, QLatin1Char('-'));
    QList<QStringList> out;
    for (const Page& page : paginate(linesPerPage())) {
        QStringList lines;
        lines << rule << page.heading << rule;
        for (const Item& item : page.body) lines << (item.kind == Item::Rule ? rule : item.text);
        out << lines;
    }
    return out;
}

// EncerraImpressao ends the local painter through the printer's engine, so the job is closed
// before this returns.
bool ReportFrame::render(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintPages(printer, printer.resolution(), painter);
    EncerraImpressao(printer);
    return true;
}

// The painter must already be active on the device. Lines per page are taken from this device, so
// that what is paginated is what fits on it.
void ReportFrame::paintPages(QPagedPaintDevice& device, int resolution, QPainter& painter) const {
    const Metrics m = metricsFor(device, resolution, m_columns, m_pointSize);
    const QVector<Page> pages = paginate(m.linesPerPage);
    const qreal right = m.left + m_columns * m.charWidth;
    for (int i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opened the first page; a call here for it would leave a
        // blank sheet.
        if (i > 0) device.newPage();
        painter.setFont(m.font);
        // A pen of width 0 is cosmetic: one device pixel at whatever resolution.
        painter.setPen(QPen(Qt::black, 0));
        qreal y = m.lineHeight;
        auto rule = [&](qreal at) { painter.drawLine(QPointF(m.left, at), QPointF(right, at)); };
        auto text = [&](const QString& line) {
            // drawText places the baseline, so the ascent is added to make y the top of the line.
            painter.drawText(QPointF(m.left, y + m.ascent), line);
            y += m.lineHeight;
        };
        rule(y);
        y += m.lineHeight / 10;
        for (const QString& line : pages.at(i).heading) text(line);
        rule(y);
        y += m.lineHeight / 10;
        for (const Item& item : pages.at(i).body) {
            if (item.kind == Item::Rule) {
                // A body rule is drawn halfway down a full line, since paginate counts it as one;
                // the heading's rules advance by a tenth only.
                rule(y + m.lineHeight / 2);
                y += m.lineHeight;
            } else {
                text(item.text);
            }
        }
    }
}

bool ReportFrame::renderPdf(QPrinter& printer, QString* erro) const {
    const QString path = printer.outputFileName();
    const auto falha = [&](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    if (const QString recusa = outputRefusal(path); !recusa.isEmpty()) return falha(recusa);
    // The printer writes wherever it is told and never says whether the disk took it all: the
    // document is made in memory, on the printer's page, resolution and names, and the kit
    // writes it under the printer's file name, each byte checked. No scratch file: a failure is
    // the target's own, told with its cause.
    QBuffer documento;
    documento.open(QIODevice::WriteOnly);
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the PDF; the buffer must not be read before that.
        QPdfWriter pdfWriter(&documento);
        pdfWriter.setPdfVersion(printer.pdfVersion());
        // Resolution and layout are set before painting begins because paintPages measures the
        // page from them.
        pdfWriter.setResolution(printer.resolution());
        pdfWriter.setPageLayout(printer.pageLayout());
        pdfWriter.setTitle(printer.docName());
        pdfWriter.setCreator(printer.creator());
        QPainter painter;
        if (!painter.begin(&pdfWriter)) return falha(QStringLiteral("Não foi possível gravar o arquivo ") + path);
        paintPages(pdfWriter, pdfWriter.resolution(), painter);
    }
    EncerraImpressao(printer);
    const QByteArray pdf = documento.data();
    try {
        ArquivoSaida::gravaInteiro(path, pdf);
    } catch (const ErroArquivo& e) {
        return falha(e.texto());
    }
    return true;
}

// An empty path answers false with no text in erro; other failures come with their reason from
// renderPdf.
bool ReportFrame::toPdf(const QString& path, QString* erro) const {
    if (path.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, m_orientation);
    printer.setOutputFileName(path);
    printer.setDocName(m_titleLines.value(0).trimmed());
    return renderPdf(printer, erro);
}

bool ReportFrame::toPrinter(QPrinter& printer, QString* erro) const {
    if (printer.docName().isEmpty()) printer.setDocName(m_titleLines.value(0).trimmed());
    // A print dialog can also choose a PDF file; that goes through renderPdf, so its writing is
    // checked too.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return renderPdf(printer, erro);
    return render(printer);
}

// Here 1 is portrait and 2 landscape; another value asks for no check. True means go on, either
// because the orientation matches or because the user accepted the difference, with No as the
// default answer.
bool ConfirmaOrientacaoImpressora(int wanted, QPrinter& printer, QWidget* parent) {
    if (wanted != 1 && wanted != 2) return true;
    const int current = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    if (current == wanted) return true;
    QString text = wanted == 2
                       ? QStringLiteral("A impressora esta configurada para imprimir no modo retrato.\n"
                                        "No entanto é necessário imprimir este relatorio no modo paisagem.")
                       : QStringLiteral("A impressora esta configurada para imprimir no modo paisagem.\n"
                                        "No entanto é possível imprimir este relatorio no modo retrato.");
    text += QStringLiteral("\nDeseja prosseguir?");
    return DialogService::instance().message(parent, text, MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No,
                                             QStringLiteral("ATENÇÃO!")) == MsgAnswer::Yes;
}

// Reaches the active painter through the engine, so callers need not hand it over, and does
// nothing to an idle printer but set its copies back to 1.
void EncerraImpressao(QPrinter& printer) {
    if (QPaintEngine* engine = printer.paintEngine(); engine && engine->isActive()) {
        if (QPainter* painter = engine->painter()) {
            painter->setPen(Qt::black);
            painter->end();
        }
    }
    printer.setCopyCount(1);
}

QString withPdfExtension(const QString& path) {
    // As the save dialog's default suffix: a name with no extension of its own gets ".pdf"; a
    // folder's dot is not the name's (and a name given an extension, a database's too, is kept,
    // so the refusal of the database's own files still sees it).
    const qsizetype barra = path.lastIndexOf(QLatin1Char('/'));
    // With no slash the search starts at 0. "a.b/rel" becomes "a.b/rel.pdf", while "rel.txt" and
    // "a.b/" stay as they are.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.indexOf(QLatin1Char('.'), barra + 1) >= 0)
        return path;
    return path + QStringLiteral(".pdf");
}

// True means printed or written; pdfWritten is cleared first, so it holds a path only after a PDF
// was written. Cancelling answers false without a message. The last path written is remembered
// while the program runs and offered when the caller suggests none.
bool imprimeRelatorio(QWidget* parent, ReportFrame& report, const QString& pdfPath, QString* pdfWritten) {
    static QString ultimoPdf;
    if (pdfWritten) pdfWritten->clear();
    DialogService& dialogs = DialogService::instance();
    const MsgAnswer where =
        dialogs.message(parent, QStringLiteral("Imprimir na impressora? (Não = gerar arquivo PDF)"),
                        MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes, {});
    if (where == MsgAnswer::Yes) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(report.orientation());
        if (!dialogs.print(parent, printer)) return false;
        // Asked after the dialog, where the user may have changed the orientation set above.
        if (!ConfirmaOrientacaoImpressora(report.orientation() == QPageLayout::Landscape ? 2 : 1, printer, parent))
            return false;
        if (QString erro; !report.toPrinter(printer, &erro)) {
            // render gives no reason when it fails, hence the general message for an empty erro.
            avisa(erro.isEmpty() ? QStringLiteral("Não foi possível imprimir o relatório.") : erro, parent);
            return false;
        }
        return true;
    }
    if (where != MsgAnswer::No) return false;
    const QString path = withPdfExtension(
        dialogs.saveFile(parent, QStringLiteral("Gerar arquivo PDF do relatório"),
                         pdfPath.trimmed().isEmpty() ? ultimoPdf : pdfPath, QStringLiteral("Arquivos PDF (*.pdf)")));
    if (path.isEmpty()) return false;
    // Checked on the name with its extension completed, before any page is laid out; renderPdf
    // checks again, as it is reached by other ways too.
    if (const QString recusa = outputRefusal(path); !recusa.isEmpty()) {
        avisa(recusa, parent);
        return false;
    }
    if (QString erro; !report.toPdf(path, &erro)) {
        avisa(erro, parent);
        return false;
    }
    ultimoPdf = path;
    if (pdfWritten) *pdfWritten = path;
    return true;
}

}  // namespace vexqz
