#include "frame/CodeTableWindow.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"

namespace vexqz {

namespace {
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

CodeTableWindow::CodeTableWindow(const Definicao& def, QWidget* parent) : RegisterWindow(parent), m_def(def) {
    Config c;
    c.windowName = def.windowName;
    c.title = def.title;
    c.table = def.table;
    c.keyColumn = def.keyColumn;
    c.keyWidth = def.keyWidth;
    c.keyPad = def.keyPad;
    c.keyLabel = def.keyLabel;
    c.keyHint = def.keyHint;
    c.blankKeyMessage = def.blankKeyMessage;
    c.keyValidator = def.keyValidator;
    c.scopeColumns = def.scopeColumns;
    c.scopeValues = def.scopeValues;
    c.keyLookupTitle = def.lookupTitle;
    c.keyLookupSql = def.lookupSql;
    c.keyLookupParams = def.lookupParams;
    c.hintIncluir = def.hintIncluir;
    c.hintAlterar = def.hintAlterar;
    c.hintExcluir = def.hintExcluir;
    c.grid = !def.columns.isEmpty();
    for (const GridColumn& g : def.columns) c.gridHeadings << g.heading;
    c.gridSql = def.gridSql;
    c.gridParams = def.scopeValues;
    c.stretchColumn = def.stretchColumns.isEmpty() ? -1 : def.stretchColumns.first();
    c.gridHint = def.gridHint;
    c.wrapLow = def.wrapLow;
    c.wrapHigh = def.wrapHigh;
    c.deleteRefusedMessage = def.deleteRefusedMessage;
    c.helpCode = def.helpCode;
    build(c, def.fields);

    if (QLineEdit* k = campoChave()) {
        if (!def.keyControlName.isEmpty()) {
            // The frame finds its key by the "campo" property; the control keeps the window's own name.
            k->setProperty("campo", QStringLiteral("txtCódigo"));
            k->setObjectName(def.keyControlName);
        }
    }
    if (!def.keyLabelName.isEmpty()) rotuloChave()->setObjectName(def.keyLabelName);

    if (QPushButton* b = botao(QStringLiteral("cmdAnterior"))) {
        b->setText(def.previousCaption);
        // Members browse in their own order: route both buttons through the virtual steps.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        connect(b, &QPushButton::clicked, this, [this] { anteriorTabela(); });
    }
    if (QPushButton* b = botao(QStringLiteral("cmdPróximo"))) {
        disconnect(b, &QPushButton::clicked, this, nullptr);
        connect(b, &QPushButton::clicked, this, [this] { proximoTabela(); });
    }
    if (FlexGrid* g = grade()) {
        for (int i = 0; i < def.columns.size(); ++i)
            if (def.columns.at(i).sortKey >= 0) g->setSortKeyColumn(i, def.columns.at(i).sortKey);
        if (def.wrapRows) g->setWordWrap(true);
    }
}

// ---------------------------------------------------------------- helpers for the members

RegisterWindow::Field CodeTableWindow::descricao(int width, const QString& hint, const QString& next) {
    Field f;
    f.name = QStringLiteral("txtDescrição");
    f.label = QStringLiteral("Descrição");
    f.column = QStringLiteral("DESCRICAO");
    f.width = width;
    f.freeText = true;
    f.pad = Pad::Blank;
    f.hint = hint;
    f.next = next;
    f.span = 3;
    return f;
}

namespace {

RegisterWindow::Field campoData(const QString& name, const QString& label, const QString& hint,
                                RegisterWindow::Validator validator) {
    RegisterWindow::Field f;
    f.name = name;
    f.label = label;
    f.kind = RegisterWindow::Kind::Masked;
    f.mask = QStringLiteral("##/##/####");
    f.calendar = true;
    f.hint = hint;
    f.validator = std::move(validator);
    return f;
}

}  // namespace

RegisterWindow::Field CodeTableWindow::validadeInicial(const QString& name, Validator validator) {
    return campoData(name, QStringLiteral("Validade Inicial"),
                     QStringLiteral("Informe a Data de Validade inicial. F2 - Consulta o Calendário."), std::move(validator));
}

RegisterWindow::Field CodeTableWindow::validadeFinal(const QString& name, Validator validator) {
    return campoData(name, QStringLiteral("Validade Final"),
                     QStringLiteral("Informe a Data de Validade final, F2 - Consulta o Calendário."), std::move(validator));
}

RegisterWindow::Field CodeTableWindow::flag(const QString& name, const QString& caption, const QString& column,
                                            const QString& hint) {
    Field f;
    f.name = name;
    f.label = caption;
    f.column = column;
    f.kind = Kind::Check;
    f.width = 1;
    f.hint = hint;
    f.next = QStringLiteral("@botao");
    return f;
}

QVariantList CodeTableWindow::escopoEmpresaValores() { return {gSessao().gCodigoEmp}; }

CodeTableWindow::GridColumn CodeTableWindow::colunaCodigo(const QString& heading) {
    GridColumn g;
    g.heading = heading;
    g.trim = false;
    return g;
}

CodeTableWindow::GridColumn CodeTableWindow::colunaTexto(const QString& heading) {
    GridColumn g;
    g.heading = heading;
    return g;
}

CodeTableWindow::GridColumn CodeTableWindow::colunaCentro(const QString& heading) {
    GridColumn g;
    g.heading = heading;
    g.align = 4;
    g.trim = false;
    return g;
}

// ---------------------------------------------------------------- scope, guard, navigation

void CodeTableWindow::defineEscopo(const QVariantList& values) {
    m_def.scopeValues = values;
    // The frame keeps its configuration by value; the scope is the one part a member may
    // change while the window is open.
    const_cast<Config&>(config()).scopeValues = values;
}

QVariantList CodeTableWindow::parametrosGrade() const { return m_def.scopeValues; }

QList<RegisterWindow::Guard> CodeTableWindow::guardas() {
    QList<Guard> out;
    const QString key = normalizaChave(chave());
    for (const Reference& r : std::as_const(m_def.references)) {
        Guard g;
        g.sql = QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE ").arg(r.table);
        if (r.company) {
            g.sql += QStringLiteral("CODIGOEMP = ? AND ");
            g.params << gSessao().gCodigoEmp;
        }
        g.sql += r.column + QStringLiteral(" = ?");
        g.params << key;
        g.message = m_def.deleteRefusedMessage;
        out << g;
    }
    return out;
}

void CodeTableWindow::anteriorTabela() { anterior(); }
void CodeTableWindow::proximoTabela() { proximo(); }

void CodeTableWindow::navegaCom(const QString& sql, const QVariantList& scope, const QString& restart) {
    QLineEdit* k = campoChave();
    if (!k) return;
    try {
        Ampulheta a;
        QString key = normalizaChave(k->text());
        setValor(QStringLiteral("txtCódigo"), key);
        std::optional<QSqlRecord> rec = gBancoDados().first(sql, QVariantList(scope) << key);
        if (!rec) {
            setValor(QStringLiteral("txtCódigo"), restart);
            rec = gBancoDados().first(sql, QVariantList(scope) << restart);
        }
        if (rec) carregaRegistro(*rec);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    desabilitaManutencao();
    vaiParaChave();
}

// ---------------------------------------------------------------- grid

void CodeTableWindow::carregaGrade() {
    FlexGrid* g = grade();
    if (!g) return;
    Ampulheta a;
    const int n = int(m_def.columns.size());
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(config().gridHeadings);
    for (int c = 0; c < n; ++c) g->setColWidth(c, 0);
    const int baseHeight = g->verticalHeader()->defaultSectionSize();
    for (int c = 0; c < n; ++c) {
        const GridColumn& col = m_def.columns.at(c);
        if (!col.heading.isEmpty()) g->ajustaCelula(-1, c, m_def.wrapRows ? 0 : col.align, col.heading);
    }
    auto room = [g] { return g->viewport()->width() - 27; };
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < n; ++c) sum += g->colWidth(c);
        return sum;
    };
    try {
        QSqlQuery q = gBancoDados().select(m_def.gridSql, parametrosGrade());
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < n; ++c) {
                const GridColumn& col = m_def.columns.at(c);
                QString t = col.format ? col.format(q.value(c)) : q.value(c).toString();
                if (col.trim)
                    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                cells << t;
            }
            const int row = g->addRow(cells);
            for (int c = 0; c < n; ++c) {
                const GridColumn& col = m_def.columns.at(c);
                if (col.heading.isEmpty()) continue;
                g->ajustaCelula(row, c, m_def.wrapRows ? 0 : col.align, col.sample.isEmpty() ? cells.at(c) : col.sample);
            }
            if (m_def.wrapRows && total() > room()) {
                g->setRowHeight(row, baseHeight * 4);
                reparteSobra();
            }
        }
    } catch (const DatabaseError& e) {
        g->setUpdatesEnabled(true);
        erroFatal(e);
        return;
    }
    for (int c = 0; c < n; ++c)
        if (m_def.columns.at(c).heading.isEmpty()) g->setColWidth(c, 0);
    m_larguraNatural.clear();
    for (int c : std::as_const(m_def.stretchColumns)) m_larguraNatural.insert(c, g->colWidth(c));
    if (g->rows() == 0) g->addRow();
    else reparteSobra();
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void CodeTableWindow::reparteSobra() {
    FlexGrid* g = grade();
    if (!g || m_def.stretchColumns.isEmpty()) return;
    // The stretched columns share what the others leave of the grid's width; without
    // wrapping they never become narrower than their texts.
    int fixed = 0;
    for (int c = 0; c < g->cols(); ++c)
        if (!m_def.stretchColumns.contains(c)) fixed += g->colWidth(c);
    const int share = (g->viewport()->width() - 27 - fixed) / int(m_def.stretchColumns.size());
    for (int c : std::as_const(m_def.stretchColumns)) {
        const int natural = m_larguraNatural.value(c, g->colWidth(c));
        const int w = m_def.wrapRows ? share : qMax(natural, share);
        if (w > 0) g->setColWidth(c, w);
    }
}

bool CodeTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == grade()) reparteSobra();
    return RegisterWindow::eventFilter(watched, event);
}

void CodeTableWindow::ordenaGrade(int col) {
    FlexGrid* g = grade();
    if (!g || col < 0 || col >= m_def.columns.size()) return;
    bool& desc = alternanciaOrdem();
    const bool numeric = m_def.columns.at(col).numericSort;
    // Text columns sort descending on the first click, numeric keys ascending; one toggle for all.
    const bool descending = numeric ? desc : !desc;
    g->sortOnColumn(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    desc = !desc;
}

}  // namespace vexqz
