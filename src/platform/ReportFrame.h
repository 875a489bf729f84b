#pragma once
// The frame of every printed report. A report is written as lines of fixed-pitch text
// (Courier New, 8 points, which fontconfig maps to Liberation Mono) on a grid of
// `columns` characters centred on the page. The frame breaks the lines into pages and
// heads each page with a rule, the title lines ("PÁGINA :" and the page number on the
// first, "DATA :" and the date on the second), the report's own heading lines and a
// second rule. The same pagination feeds the printer, the PDF file and the plain-text
// pages the tests read, so the text pages are what would print.
#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace vexqz {

class ReportFrame {
public:
    explicit ReportFrame(const QStringList& titleLines,
                         QPageLayout::Orientation orientation = QPageLayout::Landscape, int columns = 155);

    // Changes made now take effect on the pages started afterwards.
    void setTitleLines(const QStringList& lines);
    // The report's lines under the title (ranges, column headings), blanks included.
    void setHeadingLines(const QStringList& lines);

    // The heading's date; the moment the frame was built unless set. The reports print it as
    // "dd/MM/yyyy HH:mm" unless a format is set, so that it ends at the last column.
    void setDateTime(const QDateTime& when) { m_when = when; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    void setFontPointSize(qreal points) { m_pointSize = points; }

    void addLine(const QString& text);
    void addBlank() { addLine(QString()); }
    void addRule();                 // a thin rule across the columns, in the place of one line
    void newPage();                 // the next line starts a page (not before the first page)
    void ensureRoom(int lines);     // a new page unless `lines` more lines fit on this one

    QPageLayout::Orientation orientation() const { return m_orientation; }
    int columns() const { return m_columns; }

    // Lines of the report font that fit the printable height of the PDF page (A4).
    int linesPerPage() const;
    // Of those, the lines left for the body once the heading is printed (title and heading
    // lines as they stand now, and three lines for the top margin and the two rules).
    int bodyLinesPerPage() const;

    // Each page as the text lines it prints; the rules are shown as '-' across the columns.
    QList<QStringList> textPages() const;
    int pageCount() const { return int(textPages().size()); }

    // A4 PDF in the frame's orientation; false when the file cannot be written, erro (when
    // given) then naming the file and why. The file takes its name whole or not at all.
    bool toPdf(const QString& path, QString* erro = nullptr) const;
    // Prints on a printer already set up (by the print dialog); the job is ended here. A
    // printer printing to a PDF file writes it as toPdf does.
    bool toPrinter(QPrinter& printer, QString* erro = nullptr) const;

    // Places text at a 1-based column, blank-padding the line as needed.
    static void putAt(QString& line, int column, const QString& text);
    // The page number as every report shows it: "#,###" right-aligned in 5 characters.
    static QString pageNumberText(int page);

private:
    struct Item {
        enum Kind { Text, Rule, Break, Room, Title, Heading } kind;
        QString text;
        int lines = 0;
        QStringList list;
    };
    struct Page {
        int number = 0;
        QStringList heading;  // composed title lines, then the report's heading lines
        QVector<Item> body;   // Text and Rule items only
    };

    QVector<Page> paginate(int linesPerPage) const;
    QStringList composeHeading(const QStringList& titles, const QStringList& headingLines, int page) const;
    bool render(QPrinter& printer) const;
    // The pages, on a device the painter has begun on.
    void paintPages(QPagedPaintDevice& device, int resolution, QPainter& painter) const;
    // Renders a PDF printer's document in memory, then hands it whole to the file-writer kit
    // under the printer's file name.
    bool renderPdf(QPrinter& printer, QString* erro) const;

    QStringList m_titleLines;
    QStringList m_headingLines;
    QPageLayout::Orientation m_orientation;
    int m_columns;
    QDateTime m_when = QDateTime::currentDateTime();
    QString m_dateFormat = QStringLiteral("dd/MM/yyyy HH:mm");
    qreal m_pointSize = 8;
    QVector<Item> m_items;
};

// The printer check of every report: true when the printer's orientation is the wanted one
// (1 portrait, 2 landscape) or the wanted value is neither; otherwise asks, true only on Yes.
bool ConfirmaOrientacaoImpressora(int wanted, QPrinter& printer, QWidget* parent = nullptr);
// Ends the job started on the printer (so the pages go out) and puts the copies back to 1.
void EncerraImpressao(QPrinter& printer);

// The name a PDF is written under: the one given, with ".pdf" added when the file's name has
// no extension (a name typed in the save dialog or the print dialog's "print to file").
QString withPdfExtension(const QString& path);

// Asks whether to print or to write a PDF file, then shows the print dialog (and the
// orientation check) or the save dialog, and outputs the report. False when cancelled or failed.
// The save dialog starts at pdfPath (a file to propose, or a folder) when given, else where
// the last PDF report of this session was written. pdfWritten (when given) receives the PDF
// file written, empty when the report went to a printer or nowhere.
bool imprimeRelatorio(QWidget* parent, ReportFrame& report, const QString& pdfPath = {}, QString* pdfWritten = nullptr);

}  // namespace vexqz
