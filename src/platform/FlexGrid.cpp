#include "platform/FlexGrid.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace vexqz {

namespace {
constexpr Qt::ItemFlags kReadOnly = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
constexpr qint64 kBlank = LLONG_MIN;

qint64 potencia10(int n) {
    qint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// "1234.56", "-0,5" or "1.234,56" (grouped, comma decimals when grouped) -> scaled integer.
qint64 escalaDeTexto(QString t, int decimals, bool agrupado) {
    t = t.trimmed();
    if (t.isEmpty()) return kBlank;
    if (agrupado) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool negativo = false;
    int i = 0;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        i = 1;
    }
    qint64 inteiro = 0, fracao = 0;
    int casas = 0;
    bool ponto = false, digito = false;
    bool arredonda = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            continue;
        }
        if (!c.isDigit()) return kBlank;
        digito = true;
        const int d = c.digitValue();
        if (!ponto) {
            inteiro = inteiro * 10 + d;
        } else if (casas < decimals) {
            fracao = fracao * 10 + d;
            ++casas;
        } else if (casas == decimals) {
            arredonda = d >= 5;
            ++casas;
        }
    }
    if (!digito) return kBlank;
    while (casas < decimals) {
        fracao *= 10;
        ++casas;
    }
    qint64 v = inteiro * potencia10(decimals) + fracao + (arredonda ? 1 : 0);
    return negativo ? -v : v;
}

QString textoDeEscala(qint64 v, int decimals, bool agrupado) {
    if (v == kBlank) return {};
    const bool negativo = v < 0;
    const quint64 a = negativo ? quint64(-(v + 1)) + 1 : quint64(v);
    const quint64 p = quint64(potencia10(decimals));
    QString inteiro = QString::number(a / p);
    if (agrupado)
        for (int pos = int(inteiro.size()) - 3; pos > 0; pos -= 3) inteiro.insert(pos, QLatin1Char('.'));
    QString out = negativo ? QStringLiteral("-") + inteiro : inteiro;
    if (decimals > 0) {
        out += agrupado ? QLatin1Char(',') : QLatin1Char('.');
        out += QString::number(a % p).rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}

// A cell's text as it is measured: without its trailing blanks, which stored codes and numbers
// carry and the user never sees (leading blanks stand where they show).
QStringView withoutTrailingBlanks(QStringView t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace()) --n;
    return t.first(n);
}

// The width, in the grid's font, of the widest of many texts (each measured without its trailing
// blanks). Neither a count of characters nor a padded text tells which text is widest: a blank
// is narrower than a digit and a "W" wider than an "i". Shaping each of a hundred thousand
// texts would cost more than the fill itself, so each is first bounded by the sum of its
// characters' advances (kerning only narrows a text), and only the texts whose bound passes the
// widest shaped so far are shaped, widest bound first. What is left unshaped is at most a
// pixel wider than the answer.
class WidestText {
public:
    explicit WidestText(const QFont& font) : m_shaped(font), m_advances(font) { m_latin.fill(-1); }

    // textAt(i), i from 0 to count - 1, answers the i-th text as shown (a QString or a view of
    // one that stays valid through the call); sameAsBefore(i) whether it is the previous text
    // again (a store's shared repeat), which is not bounded twice.
    template <class TextAt, class SameAsBefore>
    int widest(int count, TextAt&& textAt, SameAsBefore&& sameAsBefore) {
        std::vector<int> bounds(size_t(qMax(0, count)), -1);
        int first = -1;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && sameAsBefore(i)) continue;
            const auto& text = textAt(i);
            bounds[size_t(i)] = bound(withoutTrailingBlanks(QStringView(text)));
            if (first < 0 || bounds[size_t(i)] > bounds[size_t(first)]) first = i;
        }
        if (first < 0 || bounds[size_t(first)] <= 0) return 0;
        auto shape = [&](int i) {
            const auto& text = textAt(i);
            return m_shaped.horizontalAdvance(withoutTrailingBlanks(QStringView(text)).toString());
        };
        int best = shape(first);
        bounds[size_t(first)] = -1;
        // The texts whose bound passes the widest shaped by more than a pixel, widest first.
        std::vector<std::pair<int, int>> open;
        int settled = best;  // the widest bound of the texts left unshaped
        for (int i = 0; i < count; ++i) {
            const int b = bounds[size_t(i)];
            if (b > best + 1) open.emplace_back(b, i);
            else settled = qMax(settled, b);
        }
        std::make_heap(open.begin(), open.end());
        while (!open.empty() && open.front().first > best + 1) {
            std::pop_heap(open.begin(), open.end());
            best = qMax(best, shape(open.back().second));
            open.pop_back();
        }
        if (!open.empty()) settled = qMax(settled, open.front().first);
        return qMax(best, settled);
    }

private:
    // At least the text's shaped width: its characters' advances summed and rounded up. A text
    // outside the scripts whose characters each keep their own advance is shaped at once.
    int bound(QStringView t) {
        qreal sum = 0;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u >= m_latin.size()) return m_shaped.horizontalAdvance(t.toString());
            qreal& a = m_latin[u];
            if (a < 0) a = m_advances.horizontalAdvance(c);
            sum += a;
        }
        return int(std::ceil(sum));
    }

    QFontMetrics m_shaped;
    QFontMetricsF m_advances;
    // Latin-1 and the Latin extensions, whose letters join no neighbour.
    std::array<qreal, 0x250> m_latin;
};

// Draws a cell's text without its trailing blanks: they never show, yet drawn they made a text
// that fits its column look too long for it, cut short with an ellipsis. The cell keeps them.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStringView shown = withoutTrailingBlanks(option->text);
        if (shown.size() != option->text.size()) option->text.truncate(shown.size());
    }
};
}  // namespace

// The column store of a model-backed grid. Rows are stored in the order they came; a sort
// only permutes m_ordem, so the stored texts never move.
class FlexGridModel : public QAbstractTableModel {
public:
    struct Coluna {
        FlexGrid::ColumnType tipo;
        std::vector<QString> textos;
        std::vector<qint64> numeros;
        QString titulo;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        Qt::Alignment alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter;
    };

    FlexGridModel(int maxRows, QObject* parent) : QAbstractTableModel(parent), m_maxRows(maxRows) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_publicadas; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_colunas.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return texto(index.row(), index.column());
        if (role == Qt::TextAlignmentRole) return int(alinhamento(index.row(), index.column()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= int(m_colunas.size())) return {};
        if (role == Qt::DisplayRole) return m_colunas[size_t(section)].titulo;
        if (role == Qt::TextAlignmentRole) return int(m_colunas[size_t(section)].alinhamentoTitulo);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return kReadOnly; }

    int linhas() const { return int(m_ordem.size()); }
    int colunas() const { return int(m_colunas.size()); }
    Coluna& coluna(int c) { return m_colunas[size_t(c)]; }
    const Coluna& coluna(int c) const { return m_colunas[size_t(c)]; }

    bool guardaTexto(int c) const {
        const auto k = m_colunas[size_t(c)].tipo.kind;
        return k == FlexGrid::CellKind::Text || k == FlexGrid::CellKind::Date;
    }
    bool guardaNumero(int c) const { return m_colunas[size_t(c)].tipo.kind == FlexGrid::CellKind::Number; }

    void defineColunas(int n) {
        beginResetModel();
        m_colunas.resize(size_t(qMax(0, n)));
        for (Coluna& c : m_colunas) ajustaArmazem(c);
        endResetModel();
    }
    void defineTipos(const QList<FlexGrid::ColumnType>& tipos) {
        beginResetModel();
        m_colunas.resize(size_t(tipos.size()));
        for (int i = 0; i < tipos.size(); ++i) {
            m_colunas[size_t(i)].tipo = tipos.at(i);
            m_colunas[size_t(i)].textos.clear();
            m_colunas[size_t(i)].numeros.clear();
            ajustaArmazem(m_colunas[size_t(i)]);
        }
        endResetModel();
    }
    void ajustaArmazem(Coluna& c) {
        const size_t n = m_guardadas;
        const bool texto = c.tipo.kind == FlexGrid::CellKind::Text || c.tipo.kind == FlexGrid::CellKind::Date;
        const bool numero = c.tipo.kind == FlexGrid::CellKind::Number;
        c.textos.resize(texto ? n : 0);
        c.numeros.resize(numero ? n : 0, kBlank);
        if (!texto) c.textos.shrink_to_fit();
        if (!numero) c.numeros.shrink_to_fit();
    }

    // Appends a blank row; -1 past the cap.
    int acrescenta() {
        if (int(m_guardadas) >= m_maxRows) {
            m_excedeu = true;
            return -1;
        }
        for (Coluna& c : m_colunas) {
            if (c.tipo.kind == FlexGrid::CellKind::Text || c.tipo.kind == FlexGrid::CellKind::Date)
                c.textos.emplace_back();
            else if (c.tipo.kind == FlexGrid::CellKind::Number)
                c.numeros.push_back(kBlank);
        }
        m_ordem.push_back(int(m_guardadas));
        ++m_guardadas;
        if (!m_emLote) publica();
        return int(m_ordem.size()) - 1;
    }
    void publica() {
        const int n = int(m_ordem.size());
        if (n == m_publicadas) return;
        if (n > m_publicadas) {
            beginInsertRows({}, m_publicadas, n - 1);
            m_publicadas = n;
            endInsertRows();
        } else {
            beginResetModel();
            m_publicadas = n;
            endResetModel();
        }
    }
    void limpa() {
        beginResetModel();
        for (Coluna& c : m_colunas) {
            c.textos = {};
            c.numeros = {};
        }
        m_ordem = {};
        m_guardadas = 0;
        m_publicadas = 0;
        m_excedeu = false;
        m_alinhamentoCelula.clear();
        endResetModel();
    }
    void corta(int n) {
        if (n >= linhas()) return;
        // Rows stay in the store; only the visible order is cut (a grid is cut to its title row
        // before a fill, so nothing is kept for long).
        if (n <= 0) {
            limpa();
            return;
        }
        beginResetModel();
        m_ordem.resize(size_t(n));
        m_publicadas = qMin(m_publicadas, n);
        endResetModel();
    }
    void loteInicio() { m_emLote = true; }
    void loteFim() {
        m_emLote = false;
        beginResetModel();
        m_publicadas = int(m_ordem.size());
        endResetModel();
    }

    void gravaTexto(int linha, int c, const QString& t) {
        const int s = m_ordem[size_t(linha)];
        Coluna& col = m_colunas[size_t(c)];
        if (guardaTexto(c)) {
            // The codes of a list repeat from row to row: share the previous row's text.
            if (s > 0 && col.textos[size_t(s - 1)] == t)
                col.textos[size_t(s)] = col.textos[size_t(s - 1)];
            else
                col.textos[size_t(s)] = t;
        } else if (guardaNumero(c)) {
            col.numeros[size_t(s)] = escalaDeTexto(t, col.tipo.decimals, true);
        } else {
            return;
        }
        if (!m_emLote && linha < m_publicadas) emit dataChanged(index(linha, c), index(linha, c));
    }
    void gravaNumero(int linha, int c, const QVariant& v) {
        if (!guardaNumero(c)) {
            gravaTexto(linha, c, v.toString());
            return;
        }
        Coluna& col = m_colunas[size_t(c)];
        qint64 n = kBlank;
        if (!v.isNull()) {
            const int tipo = v.metaType().id();
            if (tipo == QMetaType::Double || tipo == QMetaType::Float)
                n = qint64(std::llround(v.toDouble() * double(potencia10(col.tipo.decimals))));
            else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt ||
                     tipo == QMetaType::ULongLong)
                n = v.toLongLong() * potencia10(col.tipo.decimals);
            else
                n = escalaDeTexto(v.toString(), col.tipo.decimals, false);
        }
        col.numeros[size_t(m_ordem[size_t(linha)])] = n;
        if (!m_emLote && linha < m_publicadas) emit dataChanged(index(linha, c), index(linha, c));
    }

    QString texto(int linha, int c) const {
        if (linha < 0 || linha >= linhas() || c < 0 || c >= colunas()) return {};
        const int s = m_ordem[size_t(linha)];
        const Coluna& col = m_colunas[size_t(c)];
        switch (col.tipo.kind) {
        case FlexGrid::CellKind::Text:
            return col.textos[size_t(s)];
        case FlexGrid::CellKind::Date:
            return dataMostrada(col.textos[size_t(s)]);
        case FlexGrid::CellKind::Number:
            return textoDeEscala(col.numeros[size_t(s)], col.tipo.decimals, true);
        case FlexGrid::CellKind::Key: {
            const int f = col.tipo.source;
            if (f < 0 || f >= colunas()) return {};
            const Coluna& fonte = m_colunas[size_t(f)];
            if (fonte.tipo.kind == FlexGrid::CellKind::Number)
                return textoDeEscala(fonte.numeros[size_t(s)], fonte.tipo.decimals, false);
            if (fonte.tipo.kind == FlexGrid::CellKind::Text || fonte.tipo.kind == FlexGrid::CellKind::Date)
                return fonte.textos[size_t(s)];
            return {};
        }
        }
        return {};
    }
    static QString dataMostrada(const QString& d) {
        if (d.size() != 8) return d;
        return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4);
    }

    Qt::Alignment alinhamento(int linha, int c) const {
        if (!m_alinhamentoCelula.isEmpty()) {
            const auto it = m_alinhamentoCelula.constFind(chave(linha, c));
            if (it != m_alinhamentoCelula.constEnd()) return it.value();
        }
        return m_colunas[size_t(c)].alinhamento;
    }
    void defineAlinhamentoCelula(int linha, int c, Qt::Alignment a) {
        if (a == m_colunas[size_t(c)].alinhamento) {
            m_alinhamentoCelula.remove(chave(linha, c));
            return;
        }
        m_alinhamentoCelula.insert(chave(linha, c), a);
    }
    static quint64 chave(int linha, int c) { return (quint64(quint32(linha)) << 32) | quint32(c); }

    // The width of a column's widest text as shown, in the font given (0 when every cell is
    // blank).
    int larguraMaior(int c, const QFont& fonte) const {
        const Coluna& col = m_colunas[size_t(c)];
        const int n = linhas();
        WidestText medida(fonte);
        auto texto = [&](int i) -> const QString& { return col.textos[size_t(m_ordem[size_t(i)])]; };
        auto repete = [&](int i) { return texto(i).constData() == texto(i - 1).constData(); };
        if (col.tipo.kind == FlexGrid::CellKind::Text) return medida.widest(n, texto, repete);
        if (col.tipo.kind == FlexGrid::CellKind::Date) {
            // Every stored date shows in one form, as wide as any other: the first one stands for
            // all; a text of another length is shown as stored and measured as it is.
            int largura = 0;
            for (int i = 0; i < n; ++i)
                if (texto(i).size() == 8) {
                    largura = QFontMetrics(fonte).horizontalAdvance(dataMostrada(texto(i)));
                    break;
                }
            static const QString nada;
            auto outro = [&](int i) -> const QString& { return texto(i).size() == 8 ? nada : texto(i); };
            return qMax(largura, medida.widest(n, outro, [](int) { return false; }));
        }
        if (col.tipo.kind == FlexGrid::CellKind::Number) {
            // The figures of a font are all as wide: the largest amount and the most negative one
            // are the widest of their signs.
            qint64 maior = kBlank, menor = kBlank;
            for (int s : m_ordem) {
                const qint64 v = col.numeros[size_t(s)];
                if (v == kBlank) continue;
                if (v >= 0 && (maior == kBlank || v > maior)) maior = v;
                if (v < 0 && (menor == kBlank || v < menor)) menor = v;
            }
            const QFontMetrics fm(fonte);
            int largura = 0;
            for (qint64 v : {maior, menor})
                if (v != kBlank) largura = qMax(largura, fm.horizontalAdvance(textoDeEscala(v, col.tipo.decimals, true)));
            return largura;
        }
        return 0;
    }

    // Stable sort of the visible order by one column: numbers and dates' keys as numbers,
    // texts as case-sensitive text; blanks first.
    void ordena(int c, Qt::SortOrder ordem) {
        const Coluna* col = &m_colunas[size_t(c)];
        if (col->tipo.kind == FlexGrid::CellKind::Key) {
            const int f = col->tipo.source;
            if (f < 0 || f >= colunas()) return;
            col = &m_colunas[size_t(f)];
        }
        const bool desc = ordem == Qt::DescendingOrder;
        beginResetModel();
        if (col->tipo.kind == FlexGrid::CellKind::Number) {
            const auto& v = col->numeros;
            std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
                return desc ? v[size_t(b)] < v[size_t(a)] : v[size_t(a)] < v[size_t(b)];
            });
        } else {
            const auto& v = col->textos;
            std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
                return desc ? v[size_t(b)] < v[size_t(a)] : v[size_t(a)] < v[size_t(b)];
            });
        }
        m_alinhamentoCelula.clear();
        endResetModel();
    }

    int maxLinhas() const { return m_maxRows; }
    bool excedeu() const { return m_excedeu; }

    // Stand-in items for callers of the item grid's item(): a small ring, so two or three
    // taken in one expression stay valid.
    class Substituto : public QTableWidgetItem {
    public:
        const FlexGridModel* modelo = nullptr;
        int linha = 0;
        int col = 0;
        QVariant data(int role) const override {
            if (linha < 0) return modelo->headerData(col, Qt::Horizontal, role);
            return modelo->data(modelo->index(linha, col), role);
        }
    };
    QTableWidgetItem* substituto(int linha, int c) const {
        Substituto& s = m_substitutos[m_proximo];
        m_proximo = (m_proximo + 1) % m_substitutos.size();
        s.modelo = this;
        s.linha = linha;
        s.col = c;
        return &s;
    }

private:
    std::vector<Coluna> m_colunas;
    std::vector<int> m_ordem;
    size_t m_guardadas = 0;
    int m_publicadas = 0;
    int m_maxRows;
    bool m_excedeu = false;
    bool m_emLote = false;
    QHash<quint64, Qt::Alignment> m_alinhamentoCelula;
    mutable std::array<Substituto, 16> m_substitutos;
    mutable size_t m_proximo = 0;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // A grid is one stop of its window's tab chain: Tab and Shift+Tab leave it for the
    // controls around it, the arrows move between its cells.
    setTabKeyNavigation(false);
    setItemDelegate(new CellPainter(this));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    auto* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionClicked, this, &FlexGrid::onHeaderClicked);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit rowDoubleClicked(row); });
    // A heading laid out higher than a line (a style's choice) changes the height two rows take.
    connect(header, &QHeaderView::geometriesChanged, this, [this] { updateGeometry(); });
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setPreferredHeight(int height) {
    m_preferredHeight = height;
    updateGeometry();
}

QSize FlexGrid::minimumSizeHint() const {
    QSize least = QTableWidget::minimumSizeHint();
    const QHeaderView* heading = horizontalHeader();
    // The horizontal scroll bar's room is kept whether the columns bring the bar or not: a grid
    // growing by it as its columns widen moved everything below it between two rows shown.
    const bool sideways = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // The heading stands in the view's top margin, as high as the view lays it out; a grid
    // without its columns yet keeps the height of a line of heading all the same, so that
    // nothing around it moves when its columns come.
    int headingHeight = 0;
    if (!heading->isHidden()) {
        QStyleOptionHeader line;
        line.initFrom(heading);
        line.orientation = Qt::Horizontal;
        line.text = QStringLiteral("Xg");
        headingHeight = std::max({heading->minimumHeight(), heading->sizeHint().height(),
                              heading->style()->sizeFromContents(QStyle::CT_HeaderSection, &line, QSize(), heading).height()});
    }
    least.setHeight(2 * frameWidth() + headingHeight + kLeastRows * verticalHeader()->defaultSectionSize() +
                    (sideways ? horizontalScrollBar()->sizeHint().height() : 0));
    return least;
}

QSize FlexGrid::sizeHint() const {
    return QTableWidget::sizeHint().expandedTo(QSize(0, m_preferredHeight)).expandedTo(minimumSizeHint());
}

void FlexGrid::useModel(int maxRows) {
    if (m_model) return;
    const int n = QTableWidget::columnCount();
    QStringList titulos;
    for (int c = 0; c < n; ++c) titulos << heading(c);
    QTableWidget::setRowCount(0);
    m_model = new FlexGridModel(qMax(1, maxRows), this);
    // The item grid reacts to clicks through its own item model; with the store in place
    // those reactions are cut and the cell signals are given from the view's own.
    for (const char* sinal : {SIGNAL(pressed(QModelIndex)), SIGNAL(clicked(QModelIndex)),
                              SIGNAL(doubleClicked(QModelIndex)), SIGNAL(activated(QModelIndex)),
                              SIGNAL(entered(QModelIndex))})
        QObject::disconnect(this, sinal, this, nullptr);
    QTableView::setModel(m_model);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { emit cellPressed(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
    m_model->defineColunas(n);
    for (int c = 0; c < n; ++c) m_model->coluna(c).titulo = titulos.at(c);
}

int FlexGrid::maxRows() const { return m_model ? m_model->maxLinhas() : INT_MAX; }

void FlexGrid::setColumnTypes(const QList<ColumnType>& types) {
    if (!m_model) return;
    forgetSort();
    QStringList titulos = headings();
    m_model->defineTipos(types);
    for (int c = 0; c < types.size(); ++c) {
        m_model->coluna(c).titulo = c < titulos.size() ? titulos.at(c) : QString();
        if (m_colAlignment.contains(c)) m_model->coluna(c).alinhamento = m_colAlignment.value(c);
    }
}

void FlexGrid::setNumber(int row, int col, const QVariant& databaseValue) {
    if (!m_model) {
        setTextMatrix(row, col, databaseValue.toString());
        return;
    }
    if (row < 0 || col < 0 || row >= m_model->linhas() || col >= m_model->colunas()) return;
    m_model->gravaNumero(row, col, databaseValue);
}

bool FlexGrid::capacityExceeded() const { return m_model && m_model->excedeu(); }

void FlexGrid::beginBatch() {
    if (m_model) m_model->loteInicio();
}
void FlexGrid::endBatch() {
    if (m_model) m_model->loteFim();
}

int FlexGrid::rowCount() const { return m_model ? m_model->linhas() : QTableWidget::rowCount(); }
int FlexGrid::columnCount() const { return m_model ? m_model->colunas() : QTableWidget::columnCount(); }

QTableWidgetItem* FlexGrid::item(int row, int col) const {
    if (!m_model) return QTableWidget::item(row, col);
    if (row < 0 || col < 0 || row >= m_model->linhas() || col >= m_model->colunas()) return nullptr;
    return m_model->substituto(row, col);
}

QTableWidgetItem* FlexGrid::horizontalHeaderItem(int col) const {
    if (!m_model) return QTableWidget::horizontalHeaderItem(col);
    if (col < 0 || col >= m_model->colunas()) return nullptr;
    return m_model->substituto(-1, col);
}

void FlexGrid::setHeadings(const QStringList& headings) {
    forgetSort();
    if (m_model) {
        if (m_model->colunas() != headings.size()) m_model->defineColunas(int(headings.size()));
        for (int c = 0; c < headings.size(); ++c) m_model->coluna(c).titulo = headings.at(c);
        if (!headings.isEmpty()) emit m_model->headerDataChanged(Qt::Horizontal, 0, int(headings.size()) - 1);
        return;
    }
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
}

QStringList FlexGrid::headings() const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << heading(c);
    return out;
}

QString FlexGrid::heading(int col) const {
    if (m_model) return col >= 0 && col < m_model->colunas() ? m_model->coluna(col).titulo : QString();
    const QTableWidgetItem* item = QTableWidget::horizontalHeaderItem(col);
    return item ? item->text() : QString();
}

void FlexGrid::setRows(int n) {
    if (!m_model) {
        setRowCount(qMax(0, n));
        return;
    }
    if (n < m_model->linhas()) {
        m_model->corta(n);
        return;
    }
    while (m_model->linhas() < n)
        if (m_model->acrescenta() < 0) break;
}

void FlexGrid::setCols(int n) {
    forgetSort();
    if (m_model) {
        m_model->defineColunas(n);
        return;
    }
    setColumnCount(qMax(0, n));
}

QString FlexGrid::textMatrix(int row, int col) const {
    if (m_model) return m_model->texto(row, col);
    const QTableWidgetItem* it = QTableWidget::item(row, col);
    return it ? it->text() : QString();
}

QTableWidgetItem* FlexGrid::cellItem(int row, int col) {
    if (row >= QTableWidget::rowCount()) setRowCount(row + 1);
    if (col >= QTableWidget::columnCount()) setColumnCount(col + 1);
    QTableWidgetItem* it = QTableWidget::item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(kReadOnly);
        if (m_colAlignment.contains(col)) it->setTextAlignment(m_colAlignment.value(col));
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0) return;
    if (m_model) {
        if (col >= m_model->colunas()) return;
        while (row >= m_model->linhas())
            if (m_model->acrescenta() < 0) return;
        m_model->gravaTexto(row, col, text);
        return;
    }
    cellItem(row, col)->setText(text);
}

int FlexGrid::addRow(const QStringList& cells) {
    if (m_model) {
        const int row = m_model->acrescenta();
        if (row < 0) return -1;
        for (int c = 0; c < cells.size() && c < m_model->colunas(); ++c)
            if (!cells.at(c).isEmpty()) m_model->gravaTexto(row, c, cells.at(c));
        return row;
    }
    const int row = QTableWidget::rowCount();
    setRowCount(row + 1);
    const int n = qMax(QTableWidget::columnCount(), int(cells.size()));
    // Every cell gets an item so sorting never meets a hole.
    for (int c = 0; c < n; ++c) cellItem(row, c)->setText(c < cells.size() ? cells.at(c) : QString());
    return row;
}

void FlexGrid::clearRows() {
    forgetSort();
    if (m_model) {
        m_model->limpa();
        return;
    }
    setRowCount(0);
}

void FlexGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= columnCount()) return;
    if (width <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= columnCount() || isColumnHidden(col)) return 0;
    return columnWidth(col);
}

Qt::Alignment FlexGrid::alignmentFromCode(int code) {
    switch (code) {
        case 0: return Qt::AlignLeft | Qt::AlignTop;
        case 1: return Qt::AlignLeft | Qt::AlignVCenter;
        case 2: return Qt::AlignLeft | Qt::AlignBottom;
        case 3: return Qt::AlignHCenter | Qt::AlignTop;
        case 4: return Qt::AlignCenter;
        case 5: return Qt::AlignHCenter | Qt::AlignBottom;
        case 6: return Qt::AlignRight | Qt::AlignTop;
        case 7: return Qt::AlignRight | Qt::AlignVCenter;
        case 8: return Qt::AlignRight | Qt::AlignBottom;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void FlexGrid::setColAlignment(int col, int code) {
    const Qt::Alignment a = alignmentFromCode(code);
    m_colAlignment.insert(col, a);
    if (m_model) {
        if (col >= 0 && col < m_model->colunas()) m_model->coluna(col).alinhamento = a;
        return;
    }
    for (int r = 0; r < QTableWidget::rowCount(); ++r)
        if (QTableWidgetItem* it = QTableWidget::item(r, col)) it->setTextAlignment(a);
}

void FlexGrid::setCellAlignment(int row, int col, int code) {
    if (row < 0 || col < 0) return;
    if (m_model) {
        if (row < m_model->linhas() && col < m_model->colunas())
            m_model->defineAlinhamentoCelula(row, col, alignmentFromCode(code));
        return;
    }
    cellItem(row, col)->setTextAlignment(alignmentFromCode(code));
}

void FlexGrid::setHeadingAlignment(int col, int code) {
    if (m_model) {
        if (col >= 0 && col < m_model->colunas()) m_model->coluna(col).alinhamentoTitulo = alignmentFromCode(code);
        return;
    }
    if (QTableWidgetItem* it = QTableWidget::horizontalHeaderItem(col)) it->setTextAlignment(alignmentFromCode(code));
}

void FlexGrid::ajustaCelula(int row, int col, int alignmentCode, const QString& text) {
    if (col < 0 || col >= columnCount()) return;
    // A cell is measured without its trailing blanks, which never show; a heading's text may be
    // a run of blanks that a column is made as wide as.
    const int wanted = row < 0 ? headingWidth(text)
                               : cellWidth(fontMetrics(), fontMetrics().horizontalAdvance(withoutTrailingBlanks(text).toString()));
    if (colWidth(col) < wanted) setColWidth(col, wanted);
    if (row < 0) {
        setHeadingAlignment(col, alignmentCode);
        return;
    }
    if (m_model) {
        if (row >= m_model->linhas()) return;
    } else {
        cellItem(row, col);
    }
    setCurrentPosition(row, col);
    setCellAlignment(row, col, alignmentCode);
}

int FlexGrid::cellWidth(const QFontMetrics& fm, int textWidth) {
    // One blank on each side of the text, and a little room for the cell's own margins.
    return textWidth + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 6;
}

int FlexGrid::headingWidth(const QString& text) const {
    const QHeaderView* header = horizontalHeader();
    const QFontMetrics fm = header->fontMetrics();
    const int plain = cellWidth(fm, fm.horizontalAdvance(text));
    if (!m_sorts) return plain;
    // As the style lays a heading out, its margins and the sort mark's room included (any heading
    // of a grid that sorts may come to carry the mark): measured without it, a sorted heading lost
    // its first letters. In bold, as the heading measures its own sections.
    QFont bold = header->font();
    bold.setBold(true);
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.fontMetrics = QFontMetrics(bold);
    option.text = text;
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const int laidOut = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    return qMax(laidOut, plain);
}

int FlexGrid::widestText(int col) const {
    if (col < 0 || col >= columnCount()) return 0;
    if (m_model) return m_model->larguraMaior(col, font());
    WidestText measure(font());
    return measure.widest(
        QTableWidget::rowCount(), [&](int r) { return textMatrix(r, col); }, [](int) { return false; });
}

void FlexGrid::ajustaColuna(int col) {
    if (col < 0 || col >= columnCount()) return;
    setColWidth(col, qMax(headingWidth(heading(col)), cellWidth(fontMetrics(), widestText(col))));
}

void FlexGrid::ajustaColunasVisiveis(int ate) {
    const QFontMetrics fm = fontMetrics();
    for (int c = 0; c < ate && c < columnCount(); ++c) {
        const int widest = widestText(c);
        if (widest <= 0) continue;
        if (colWidth(c) < cellWidth(fm, widest)) setColWidth(c, cellWidth(fm, widest));
    }
}

bool FlexGrid::shownColumnAfter(int col, const QList<int>& besides) const {
    for (int c = col + 1; c < columnCount(); ++c)
        if (!besides.contains(c) && colWidth(c) > 0) return true;
    return false;
}

void FlexGrid::giveSpareWidth(int col, int room) {
    // Widened amid others, a column set its text far apart from its neighbours'.
    if (col < 0 || col >= columnCount() || colWidth(col) <= 0 || shownColumnAfter(col)) return;
    int used = 0;
    for (int c = 0; c < columnCount(); ++c) used += colWidth(c);
    if (used < room) setColWidth(col, colWidth(col) + room - used);
}

void FlexGrid::setSortKeyColumn(int visibleCol, int keyCol) { m_sortKeys.insert(visibleCol, keyCol); }

void FlexGrid::sortOnColumn(int col, Qt::SortOrder order) {
    if (col < 0 || col >= columnCount()) return;
    m_sortColumn = col;
    m_sortOrder = order;
    const int key = m_sortKeys.value(col, col);
    if (key >= 0 && key < columnCount()) {
        if (m_model)
            m_model->ordena(key, order);
        else
            sortItems(key, order);
    }
    horizontalHeader()->setSortIndicator(col, order);
}

void FlexGrid::setSorts(bool on) {
    m_sorts = on;
    if (!on) forgetSort();
    horizontalHeader()->setSortIndicatorShown(on);
}

void FlexGrid::forgetSort() {
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void FlexGrid::shareSortDirection(const QList<FlexGrid*>& grids) {
    const auto descending = std::make_shared<bool>(false);
    for (FlexGrid* g : grids) g->m_sharedDescending = descending;
}

void FlexGrid::onHeaderClicked(int col) {
    emit headingClicked(col);
    if (!m_sorts || !m_sortOnClick) return;
    Qt::SortOrder order = (col == m_sortColumn && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                                    : Qt::AscendingOrder;
    if (m_sharedDescending) {
        order = *m_sharedDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
        *m_sharedDescending = !*m_sharedDescending;
    }
    sortOnColumn(col, order);
}

QString FlexGrid::selectionAsText() const {
    int top = -1, bottom = -1, left = -1, right = -1;
    const auto ranges = selectedRanges();
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = top < 0 ? r.topRow() : qMin(top, r.topRow());
        bottom = qMax(bottom, r.bottomRow());
        left = left < 0 ? r.leftColumn() : qMin(left, r.leftColumn());
        right = qMax(right, r.rightColumn());
    }
    if (top < 0) {
        // Nothing selected: the current cell alone is copied.
        if (currentRow() < 0 || currentColumn() < 0) return {};
        top = bottom = currentRow();
        left = right = currentColumn();
    }
    QString out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (colWidth(c) <= 0) continue;
            out += textMatrix(r, c);
            out += QLatin1Char('\t');
        }
        out += QLatin1Char('\r');
    }
    return out;
}

void FlexGrid::copySelectionToClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(selectionAsText());
}

void FlexGrid::setCurrentPosition(int row, int col) {
    if (m_model) {
        setCurrentIndex(m_model->index(row, col));
        return;
    }
    setCurrentCell(row, col);
}

void FlexGrid::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    int col = qMax(0, currentColumn());
    if (isColumnHidden(col))
        for (col = 0; col < columnCount() && isColumnHidden(col); ++col) {}
    setCurrentPosition(row, qMin(col, columnCount() - 1));
    selectRow(row);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        copySelectionToClipboard();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace vexqz
