#include "frame/RegisterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/ButtonBar.h"
#include "frame/Consulta.h"
#include "frame/ErrorReport.h"
#include "frame/Regras.h"
#include "frame/WaitCursor.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {
const QString kChave = QStringLiteral("txtCódigo");
// The characters a description label beside a code has room for before any is read.
constexpr int kLarguraDescricao = 40;

// Thrown inside a change's transaction when the row is no longer what the window read.
struct RowChanged {};

// The columns of the key typed among the data fields.
QStringList colunasChaveNosCampos(const QVector<Field>& fields) {
    QStringList out;
    for (const Field& f : fields)
        if (f.keyPart) out << f.column;
    return out;
}

// A column of the table's key that the window writes, and that the condition of scope,
// chain, key and key parts does not hold (a period's first day, say), names the row: a
// change finds the row by it and never moves it.
QStringList colunasQueNomeiam(const RegisterWindow::Config& c, const QVector<Field>& fields) {
    QStringList naCondicao = c.scopeColumns + colunasChaveNosCampos(fields);
    for (const KeyField& k : c.keyChain) naCondicao << k.column;
    if (!c.keyColumn.isEmpty()) naCondicao << c.keyColumn;
    QStringList out;
    for (const QString& col : c.rowKey)
        if (!naCondicao.contains(col, Qt::CaseInsensitive)) out << col;
    return out;
}

// The row a change writes: the condition, and each naming column with the value written.
QString comColunasQueNomeiam(const QString& condicao, QVariantList& params,
                             const QList<QPair<QString, QVariant>>& escritos, const QStringList& nomeiam) {
    QStringList conds;
    if (!condicao.isEmpty()) conds << condicao;
    for (const auto& [c, v] : escritos)
        if (nomeiam.contains(c, Qt::CaseInsensitive)) {
            conds << c + QStringLiteral(" = ?");
            params << v;
        }
    return conds.join(QStringLiteral(" AND "));
}

}  // namespace

RegisterWindow::RegisterWindow(QWidget* parent) : QWidget(parent) {}
RegisterWindow::~RegisterWindow() = default;

// ---------------------------------------------------------------- construction

QPushButton* RegisterWindow::novoBotao(const QString& name, const QString& caption, const QString& hint) {
    QPushButton* b = botaoDaBarra(this, m_buttonsLayout, name, caption, hint);
    m_controls.insert(name, b);
    return b;
}

void RegisterWindow::build(const Config& config) {
    m_cfg = config;
    m_fields = config.fields;
    if (!m_cfg.windowName.isEmpty()) setObjectName(m_cfg.windowName);
    setWindowTitle(m_cfg.fixedCaption ? m_cfg.title : CaptionJanela(m_cfg.title));
    if (m_cfg.wrapLow.isNull()) m_cfg.wrapLow = QString(m_cfg.keyWidth, QLatin1Char(' '));
    if (m_cfg.wrapHigh.isNull()) m_cfg.wrapHigh = QString(m_cfg.keyWidth, QLatin1Char('Z'));
    if (m_cfg.gridHint.isNull())
        m_cfg.gridHint = QStringLiteral("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção");

    auto* outer = new QVBoxLayout(this);
    if (!m_cfg.fieldsCaption.isEmpty()) {
        auto* l = new QLabel(m_cfg.fieldsCaption, this);
        l->setObjectName(QStringLiteral("lblCampos"));
        outer->addWidget(l);
    }
    m_fieldsLayout = new QGridLayout;
    m_fieldsLayout->setHorizontalSpacing(8);
    outer->addLayout(m_fieldsLayout);

    const int charW = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    // The links of a composite key, one row each, before the last key field.
    int keyRow = 0;
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) {
        auto* l = new QLabel(k.label, this);
        l->setObjectName(QStringLiteral("lbl") + k.name.mid(3));
        QLineEdit* e = nullptr;
        if (k.date) {
            auto* m = new MaskedEdit(QStringLiteral("##/##/####"), this);
            m->setPromptChar(QLatin1Char(' '));
            e = m;
        } else {
            e = new QLineEdit(this);
            e->setMaxLength(k.width);
        }
        e->setObjectName(k.name);
        e->setProperty("campo", k.name);
        e->setMinimumWidth(charW * qMin(k.width + 1, 12));
        e->installEventFilter(this);
        l->setBuddy(e);
        m_controls.insert(k.name, e);
        m_fieldsLayout->addWidget(l, keyRow, 0);
        m_fieldsLayout->addWidget(e, keyRow, 1, Qt::AlignLeft);
        ++keyRow;
    }

    m_keyLabel = new QLabel(m_cfg.keyLabel, this);
    m_keyLabel->setObjectName(m_cfg.keyLabelName.isEmpty() ? QStringLiteral("lblCódigo") : m_cfg.keyLabelName);
    if (!m_cfg.keyColumn.isEmpty()) {
        m_key = new QLineEdit(this);
        // The frame finds its key by the "campo" property; the control may carry the window's own name.
        m_key->setObjectName(m_cfg.keyControlName.isEmpty() ? kChave : m_cfg.keyControlName);
        m_key->setProperty("campo", kChave);
        m_key->setMaxLength(m_cfg.keyWidth);
        m_key->setMinimumWidth(charW * qMin(m_cfg.keyWidth + 1, 12));
        m_key->installEventFilter(this);
        m_controls.insert(kChave, m_key);
        // A window that names its key control reaches it by that name too.
        if (!m_cfg.keyControlName.isEmpty()) m_controls.insert(m_cfg.keyControlName, m_key);
        m_fieldsLayout->addWidget(m_keyLabel, keyRow, 0);
        m_fieldsLayout->addWidget(m_key, keyRow, 1, Qt::AlignLeft);
    } else {
        m_keyLabel->hide();
    }

    int nextRow = keyRow + 1;
    for (const Field& f : std::as_const(m_fields)) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case Kind::Text:
        case Kind::Code:
        case Kind::Amount:
        case Kind::Quantity:
        case Kind::Rate: {
            auto* e = new QLineEdit(this);
            if (f.width > 0) e->setMaxLength(f.width);
            if (fields::numeric(f)) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (f.digitsOnly) SoDigitos(e);
            e->setReadOnly(f.readOnly);
            w = e;
            break;
        }
        case Kind::Masked:
        case Kind::Date: {
            auto* e = new MaskedEdit(f.kind == Kind::Date ? QStringLiteral("##/##/####") : f.mask, this);
            e->setPromptChar(QLatin1Char(' '));
            e->setReadOnly(f.readOnly);
            w = e;
            break;
        }
        case Kind::Combo: {
            auto* c = new QComboBox(this);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->addItems(f.items);
            c->setCurrentIndex(-1);
            if (f.width > 0 && c->lineEdit()) c->lineEdit()->setMaxLength(f.width);
            if (c->lineEdit()) {
                // Look-ups that answer a field by name find the line edit of the combo.
                c->lineEdit()->setObjectName(f.name);
                c->lineEdit()->setProperty("campo", f.name);
                c->lineEdit()->installEventFilter(this);
            }
            if (f.validateOnClick) {
                const QString name = f.name;
                connect(c, &QComboBox::activated, this, [this, name](int) { enter(name); });
            }
            w = c;
            break;
        }
        case Kind::Check: {
            auto* c = new QCheckBox(f.label, this);
            if (f.validateOnClick) {
                const QString name = f.name;
                connect(c, &QCheckBox::clicked, this, [this, name](bool) { enter(name); });
            }
            w = c;
            break;
        }
        }
        w->setObjectName(f.name);
        w->setProperty("campo", f.name);
        w->installEventFilter(this);
        if (f.readOnly && qobject_cast<QLineEdit*>(w) == nullptr) w->setEnabled(false);
        if (f.kind != Kind::Check) {
            const int chars = f.kind == Kind::Masked ? int(f.mask.size()) : f.kind == Kind::Date ? 10 : f.width;
            if (chars > 0)
                w->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * qMin(chars + 2, 40) + 12);
        }
        m_controls.insert(f.name, w);

        const int row = f.row >= 0 ? f.row : nextRow;
        nextRow = qMax(nextRow, row + 1);
        const int c = f.col * 2;
        if (f.kind != Kind::Check && !f.label.isEmpty()) {
            auto* l = new QLabel(f.label, this);
            l->setObjectName(QStringLiteral("lbl") + f.name.mid(3));
            l->setBuddy(w);
            m_fieldsLayout->addWidget(l, row, c);
            m_fieldsLayout->addWidget(w, row, c + 1, 1, f.span * 2 - 1);
        } else {
            m_fieldsLayout->addWidget(w, row, f.kind == Kind::Check ? c : c + 1, 1,
                                      f.kind == Kind::Check ? f.span * 2 : f.span * 2 - 1);
        }
        if (!f.descriptionLabel.isEmpty()) {
            auto* d = new QLabel(this);
            d->setObjectName(f.descriptionLabel);
            // Its room from the start and the rest of the row: a read that fills it neither
            // shifts the fields nor widens the window (a longer text is cut at the row's end).
            d->setMinimumWidth(fontMetrics().averageCharWidth() * kLarguraDescricao);
            d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_controls.insert(f.descriptionLabel, d);
            m_fieldsLayout->addWidget(d, row, c + f.span * 2, 1, -1);
        }
    }

    m_buttonsLayout = new QHBoxLayout;
    outer->addLayout(m_buttonsLayout);
    novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), m_cfg.hintIncluir);
    novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"), m_cfg.hintAlterar);
    novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"), m_cfg.hintExcluir);
    novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), QStringLiteral("Cancelar a operação em andamento"));
    novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"));
    if (m_cfg.prevNext && m_key) {
        novoBotao(QStringLiteral("cmdAnterior"), m_cfg.previousCaption, QStringLiteral("Exibir o registro anterior"));
        novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), QStringLiteral("Exibir o próximo registro"));
        connect(botao(QStringLiteral("cmdAnterior")), &QPushButton::clicked, this, [this] { anterior(); });
        connect(botao(QStringLiteral("cmdPróximo")), &QPushButton::clicked, this, [this] { proximo(); });
    }
    m_buttonsLayout->addStretch(1);
    connect(botao(QStringLiteral("cmdIncluir")), &QPushButton::clicked, this, [this] { incluir(); });
    connect(botao(QStringLiteral("cmdAlterar")), &QPushButton::clicked, this, [this] { alterar(); });
    connect(botao(QStringLiteral("cmdExcluir")), &QPushButton::clicked, this, [this] { excluir(); });
    connect(botao(QStringLiteral("cmdLimpar")), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(QStringLiteral("cmdFim")), &QPushButton::clicked, this, [this] { fim(); });

    if (!m_cfg.columns.isEmpty()) {
        m_grid = new FlexGrid(this);
        m_grid->setObjectName(QStringLiteral("grdconsulta"));
        // A few rows at least; the rest of the height goes to the grid.
        m_grid->setMinimumHeight(fontMetrics().height() * 6 + 24);
        m_grid->installEventFilter(this);
        // The frame keeps one sort direction for all columns, so the grid's own header
        // handling is replaced.
        disconnect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, m_grid, nullptr);
        connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenaGrade(c); });
        connect(m_grid, &FlexGrid::rowDoubleClicked, this, [this](int r) { carregaLinhaGrade(r); });
        m_controls.insert(QStringLiteral("grdconsulta"), m_grid);
        if (!m_cfg.gridCaption.isEmpty()) {
            auto* l = new QLabel(m_cfg.gridCaption, this);
            l->setObjectName(QStringLiteral("lblGrid1"));
            outer->addWidget(l);
        }
        outer->addWidget(m_grid, 1);
        for (int i = 0; i < m_cfg.columns.size(); ++i)
            if (m_cfg.columns.at(i).sortKey >= 0) m_grid->setSortKeyColumn(i, m_cfg.columns.at(i).sortKey);
        if (m_cfg.wrapRows) m_grid->setWordWrap(true);
    }

    for (const DetailGrid& d : std::as_const(m_cfg.detailGrids)) {
        auto* g = new FlexGrid(this);
        g->setObjectName(d.name);
        g->setMinimumHeight(fontMetrics().height() * 4 + 24);
        m_controls.insert(d.name, g);
        outer->addWidget(g, 1);
    }

    m_hint = linhaDeDica(this, outer);
    m_hint->setWordWrap(true);

    desabilitaManutencao();
}

// ---------------------------------------------------------------- grid columns

GridColumn RegisterWindow::colunaCodigo(const QString& heading) {
    return GridColumn{.heading = heading, .trim = false};
}

GridColumn RegisterWindow::colunaTexto(const QString& heading) { return GridColumn{.heading = heading}; }

GridColumn RegisterWindow::colunaCentro(const QString& heading) {
    return GridColumn{.heading = heading, .align = 4, .trim = false};
}

QList<GridColumn> RegisterWindow::colunasTexto(const QStringList& headings) {
    QList<GridColumn> out;
    for (const QString& h : headings) out << colunaTexto(h);
    return out;
}

QStringList RegisterWindow::titulosGrade() const {
    QStringList out;
    for (const GridColumn& c : m_cfg.columns) out << c.heading;
    return out;
}

// ---------------------------------------------------------------- state access

QWidget* RegisterWindow::controle(const QString& name) const { return m_controls.value(name); }
QPushButton* RegisterWindow::botao(const QString& name) const { return qobject_cast<QPushButton*>(controle(name)); }
QString RegisterWindow::chave() const { return m_key ? m_key->text() : QString(); }

int RegisterWindow::indiceCampo(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name == name) return i;
    return -1;
}

const Field* RegisterWindow::campoPorNome(const QString& name) const {
    const int i = indiceCampo(name);
    return i >= 0 ? &m_fields.at(i) : nullptr;
}

QString RegisterWindow::valor(const QString& name) const {
    QWidget* w = controle(name);
    if (auto* m = qobject_cast<MaskedEdit*>(w)) return m->typedText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* k = qobject_cast<QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

void RegisterWindow::setValor(const QString& name, const QString& value) {
    QWidget* w = controle(name);
    if (auto* m = qobject_cast<MaskedEdit*>(w)) {
        m->setTypedText(value);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(value);
        c->setCurrentIndex(i);
        if (c->isEditable()) c->setEditText(value);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        k->setChecked(value == QLatin1String("S"));
    }
}

// ---------------------------------------------------------------- buttons and focus

void RegisterWindow::desabilitaManutencao() {
    for (const char* n : {"cmdIncluir", "cmdAlterar", "cmdExcluir"})
        if (QPushButton* b = botao(QString::fromLatin1(n))) b->setEnabled(false);
    for (QPushButton* b : std::as_const(m_extraMaintenance)) b->setEnabled(false);
}

void RegisterWindow::habilitaLimparFim(bool on) {
    for (const QString& n : {QStringLiteral("cmdLimpar"), QStringLiteral("cmdFim"), QStringLiteral("cmdAnterior"),
                             QStringLiteral("cmdPróximo")})
        if (QPushButton* b = botao(n)) b->setEnabled(on);
}

void RegisterWindow::adicionaBotaoManutencao(QPushButton* button) {
    m_extraMaintenance << button;
    button->setEnabled(false);
}

void RegisterWindow::focaSeNaoValidacao(const QString& name) {
    if (m_modo.isEmpty())
        if (QWidget* w = controle(name)) w->setFocus();
}

void RegisterWindow::focaPrimeiroBotao() {
    for (const QString& n : {QStringLiteral("cmdIncluir"), QStringLiteral("cmdAlterar"), QStringLiteral("cmdFim")}) {
        QPushButton* b = botao(n);
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
    }
}

void RegisterWindow::recebeFoco(QWidget* w, const QString& hint) {
    RecebeFoco(w, hint);
    m_hint->setText(hint);
}

void RegisterWindow::perdeFoco(QWidget* w) { PerdeFoco(w); }

void RegisterWindow::chaveRecebeFoco() {
    desabilitaManutencao();
    carregaGrade();
    QPalette p = m_keyLabel->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    m_keyLabel->setPalette(p);
    recebeFoco(m_key, m_cfg.keyHint);
}

void RegisterWindow::vaiParaChave() {
    if (!m_key) {
        for (const Field& f : std::as_const(m_fields))
            if (!f.readOnly) {
                controle(f.name)->setFocus();
                break;
            }
        return;
    }
    // A key chain is typed before the last key field, so a fresh window starts at its first link.
    if (!m_cfg.keyChain.isEmpty()) {
        if (QWidget* w = controle(m_cfg.keyChain.first().name)) {
            w->setFocus();
            return;
        }
    }
    m_inKeyFocus = true;
    m_key->setFocus();
    m_inKeyFocus = false;
    chaveRecebeFoco();
}

void RegisterWindow::avanca(const QString& name) {
    if (!m_modo.isEmpty()) return;
    const int i = indiceCampo(name);
    if (i < 0) return;
    const QString next = m_fields.at(i).next;
    if (next == QLatin1String("@botao")) {
        focaPrimeiroBotao();
        return;
    }
    if (!next.isEmpty()) {
        if (QWidget* w = controle(next)) w->setFocus();
        return;
    }
    for (int j = i + 1; j < m_fields.size(); ++j) {
        const Field& f = m_fields.at(j);
        if (f.readOnly || f.kind == Kind::Check) continue;
        controle(f.name)->setFocus();
        return;
    }
    focaPrimeiroBotao();
}

// ---------------------------------------------------------------- key validator

QString RegisterWindow::chaveNormalizadaDe(const QString& text) const {
    const QString t = adm::tiraApostrofo(text);
    switch (m_cfg.keyPad) {
    case Pad::Zero: return adm::zeros(t.trimmed(), m_cfg.keyWidth);
    case Pad::Blank: return adm::brancos(t, m_cfg.keyWidth);
    case Pad::None: return t;
    }
    return t;
}

QString RegisterWindow::normalizaChave(const QString& text) const { return chaveNormalizadaDe(text); }

QString RegisterWindow::condicaoLinha(QVariantList& params, const QString& key) const {
    QStringList conds;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
        conds << m_cfg.scopeColumns.at(i) + QStringLiteral(" = ?");
        params << m_cfg.scopeValues.value(i);
    }
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) {
        conds << k.column + QStringLiteral(" = ?");
        params << elo(k);
    }
    // Without a key field the scope (and the key's parts among the fields) names the row.
    if (!m_cfg.keyColumn.isEmpty()) {
        conds << m_cfg.keyColumn + QStringLiteral(" = ?");
        params << key;
    }
    for (const Field& f : std::as_const(m_fields))
        if (f.keyPart && !f.column.isEmpty()) {
            conds << f.column + QStringLiteral(" = ?");
            params << valorGravado(f);
        }
    return conds.join(QStringLiteral(" AND "));
}

QString RegisterWindow::condicaoLido(QVariantList& params) const {
    if (m_cfg.rowKey.isEmpty()) return condicaoLinha(params, chave());
    QStringList conds;
    for (const QString& c : m_cfg.rowKey) {
        conds << c + QStringLiteral(" = ?");
        params << m_lido->value(c);
    }
    return conds.join(QStringLiteral(" AND "));
}

QString RegisterWindow::elo(const KeyField& k) const {
    if (k.date) {
        // The typed DDMMYYYY as the column keeps it; anything else (blank, a wrap value) as it is.
        const QString d = valor(k.name).trimmed();
        if (d.size() == 8) return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
        return d.isEmpty() ? QString(8, QLatin1Char(' ')) : d;
    }
    return fields::padded(adm::tiraApostrofo(valor(k.name)), k.width, k.pad);
}

void RegisterWindow::mostraElo(const KeyField& k, const QString& gravado) {
    if (k.date && gravado.trimmed().size() == 8)
        setValor(k.name, gravado.mid(6, 2) + gravado.mid(4, 2) + gravado.left(4));
    else setValor(k.name, k.date ? gravado.trimmed() : gravado);
}

std::optional<QSqlRecord> RegisterWindow::leRegistro(const QString& key) const {
    QVariantList params;
    const QString where = condicaoLinha(params, key);
    return gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_cfg.table, where), params);
}

QString RegisterWindow::chaveCompleta() const {
    QStringList parts;
    for (const QVariant& v : m_cfg.scopeValues) parts << v.toString();
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) parts << elo(k);
    parts << chave();
    for (const Field& f : std::as_const(m_fields))
        if (f.keyPart) parts << valorGravado(f).toString();
    return parts.join(QChar(0x1f));
}

bool RegisterWindow::validaElo(int index) {
    const KeyField& k = m_cfg.keyChain.at(index);
    m_invalid[k.name] = false;
    auto falha = [&](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        m_invalid[k.name] = true;
        if (QWidget* w = controle(k.name)) w->setFocus();
        return false;
    };
    QString v = valor(k.name);
    if (v.trimmed().isEmpty() && !k.blankMessage.isEmpty()) return falha(k.blankMessage);
    if (!k.date) v = fields::padded(adm::tiraApostrofo(v), k.width, k.pad);
    if (k.validator) {
        const QString msg = k.validator(v);
        setValor(k.name, v);
        if (!msg.isEmpty()) return falha(msg);
    }
    setValor(k.name, v);
    if (m_modo.isEmpty()) {
        if (index + 1 < m_cfg.keyChain.size()) controle(m_cfg.keyChain.at(index + 1).name)->setFocus();
        else if (m_key) m_key->setFocus();
    }
    return true;
}

int RegisterWindow::indiceElo(const QString& name) const {
    for (int i = 0; i < m_cfg.keyChain.size(); ++i)
        if (m_cfg.keyChain.at(i).name == name) return i;
    return -1;
}

bool RegisterWindow::validaChave() {
    if (!m_key) return true;
    m_invalid[kChave] = false;
    auto falha = [this](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        m_invalid[kChave] = true;
        activateWindow();
        m_key->setFocus();
        return false;
    };
    if (m_key->text().trimmed().isEmpty() && !m_cfg.blankKeyAllowed) return falha(m_cfg.blankKeyMessage);
    QString k = normalizaChave(m_key->text());
    if (m_cfg.keyValidator) {
        const QString msg = m_cfg.keyValidator(k);
        if (!msg.isEmpty()) return falha(msg);
    }
    setValor(kChave, k);
    std::optional<QSqlRecord> rec;
    try {
        rec = leRegistro(k);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return false;
    }
    if (m_modo.isEmpty()) {
        if (rec) mostraRegistro(*rec);
        else lembraLeitura(std::nullopt);
    }
    botao(QStringLiteral("cmdIncluir"))->setEnabled(!rec);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(bool(rec));
    botao(QStringLiteral("cmdExcluir"))->setEnabled(bool(rec));
    for (QPushButton* b : std::as_const(m_extraMaintenance)) b->setEnabled(bool(rec));
    chaveValidada(bool(rec));
    QPalette p = m_keyLabel->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_keyLabel->setPalette(p);
    if (m_modo.isEmpty()) {
        for (const Field& f : std::as_const(m_fields))
            if (!f.readOnly) {
                controle(f.name)->setFocus();
                break;
            }
    }
    return true;
}

void RegisterWindow::chaveValidada(bool) {}

// ---------------------------------------------------------------- field validators

bool RegisterWindow::validaCampo(const QString& name) {
    if (name == kChave) return validaChave();
    const int i = indiceCampo(name);
    if (i < 0) return true;
    const Field& f = m_fields.at(i);
    m_invalid[name] = false;
    const bool typed = f.kind != Kind::Text && f.kind != Kind::Masked && f.kind != Kind::Combo && f.kind != Kind::Check;
    if (!f.validator && !typed) {
        avanca(name);
        return true;
    }
    m_failFocus.clear();
    m_nextFocus.clear();
    m_failIcon = MsgIcon::Warning;
    const QString before = valor(name);
    QString v = before;
    QString msg = fields::check(f, v);
    if (msg.isEmpty() && !f.descriptionSql.isEmpty() && !v.trimmed().isEmpty()) {
        auto* destino = qobject_cast<QLabel*>(controle(f.descriptionLabel));
        QLabel scratch;
        msg = validaComDescricao(destino ? destino : &scratch, f.descriptionSql, {v}, f.missingMessage);
    } else if (!f.descriptionLabel.isEmpty() && v.trimmed().isEmpty()) {
        if (auto* d = qobject_cast<QLabel*>(controle(f.descriptionLabel))) d->clear();
    }
    if (msg.isEmpty() && f.validator) msg = f.validator(v);
    if (v != before) setValor(name, v);
    if (!msg.isEmpty()) {
        DialogService::instance().message(this, msg, m_failIcon);
        m_invalid[name] = true;
        if (QWidget* w = controle(m_failFocus.isEmpty() ? name : m_failFocus)) w->setFocus();
        return false;
    }
    if (!m_nextFocus.isEmpty()) {
        if (m_modo.isEmpty())
            if (QWidget* w = controle(m_nextFocus)) w->setFocus();
        return true;
    }
    avanca(name);
    return true;
}

void RegisterWindow::enter(const QString& name) {
    if (name == kChave) validaChave();
    else if (const int i = indiceElo(name); i >= 0) validaElo(i);
    else validaCampo(name);
}

void RegisterWindow::comModo(const QString& modo, const std::function<void()>& f) {
    const QString saved = m_modo;
    m_modo = modo;
    f();
    m_modo = saved;
}

bool RegisterWindow::validaEmModo(const QString& name) {
    bool ok = true;
    comModo(QStringLiteral("V"), [&] {
        const int i = indiceElo(name);
        ok = i >= 0 ? validaElo(i) : validaCampo(name);
    });
    return ok && !m_invalid.value(name);
}

void RegisterWindow::preparaGravacao() {
    for (const Field& f : std::as_const(m_fields)) {
        // Typed fields are normalised by their own check; only text is padded here.
        if (f.readOnly || f.pad == Pad::None) continue;
        if (f.kind != Kind::Text && f.kind != Kind::Masked && f.kind != Kind::Combo) continue;
        QString v = valor(f.name);
        if (f.freeText) v = adm::tiraApostrofo(v);
        setValor(f.name, fields::padded(v, f.width, f.pad));
    }
}

FieldValues RegisterWindow::valores() const {
    FieldValues out;
    for (const Field& f : std::as_const(m_fields)) out.insert(f.name, valor(f.name));
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) out.insert(k.name, valor(k.name));
    if (m_key) out.insert(kChave, chave());
    return out;
}

bool RegisterWindow::mostraRegra(const RuleResult& result) {
    if (result.ok()) return true;
    DialogService::instance().message(this, result.message, MsgIcon::Warning);
    if (!result.focus.isEmpty()) {
        m_invalid[result.focus] = true;
        if (QWidget* w = controle(result.focus)) w->setFocus();
    }
    return false;
}

bool RegisterWindow::validacaoPreGravacao() {
    preparaGravacao();
    for (const KeyField& k : std::as_const(m_cfg.keyChain))
        if (!validaEmModo(k.name)) return false;
    if (m_key && !validaEmModo(kChave)) return false;
    for (const Field& f : std::as_const(m_fields)) {
        const bool typed = f.kind != Kind::Text && f.kind != Kind::Masked && f.kind != Kind::Combo && f.kind != Kind::Check;
        if ((f.validator || (typed && !f.readOnly)) && !validaEmModo(f.name)) return false;
    }
    if (!m_cfg.rules.isEmpty()) {
        const FieldValues v = valores();
        for (const Rule& r : std::as_const(m_cfg.rules))
            if (!mostraRegra(r(v))) return false;
    }
    return validacaoExtra();
}

// ---------------------------------------------------------------- record loader

void RegisterWindow::carregaRegistro(const QSqlRecord& record) {
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) mostraElo(k, record.value(k.column).toString());
    if (m_key) setValor(kChave, record.value(m_cfg.keyColumn).toString());
    for (const Field& f : std::as_const(m_fields)) {
        if (f.column.isEmpty()) continue;
        setValor(f.name, fields::shown(f, record.value(f.column)));
        if (!f.descriptionSql.isEmpty())
            if (auto* d = qobject_cast<QLabel*>(controle(f.descriptionLabel))) {
                const QString code = valor(f.name);
                d->clear();
                if (!code.trimmed().isEmpty()) try {
                        if (auto r = gBancoDados().first(f.descriptionSql, {code})) d->setText(r->value(0).toString().trimmed());
                    } catch (const DatabaseError& e) {
                        erroFatal(e);
                    }
            }
    }
}

void RegisterWindow::limpaCampos() {
    for (const Field& f : std::as_const(m_fields)) {
        if (f.readOnly) continue;
        if (f.kind == Kind::Check) setValor(f.name, QStringLiteral("N"));
        else setValor(f.name, QString());
        if (auto* d = qobject_cast<QLabel*>(controle(f.descriptionLabel))) d->clear();
    }
}

// ---------------------------------------------------------------- writes

QVariant RegisterWindow::valorGravado(const Field& f) const {
    const bool text = f.kind == Kind::Text || f.kind == Kind::Masked || f.kind == Kind::Combo || f.kind == Kind::Check;
    // Text goes as shown (already padded by the pre-write pass); typed kinds convert.
    if (!text) return fields::stored(f, valor(f.name));
    // A key part names a row even when no pre-write pass padded it (a delete).
    if (f.keyPart) return fields::padded(valor(f.name), f.width, f.pad);
    return valor(f.name);
}

QList<QPair<QString, QVariant>> RegisterWindow::valoresGravacao() {
    QList<QPair<QString, QVariant>> out;
    for (const Field& f : std::as_const(m_fields))
        if (!f.column.isEmpty() && !f.readOnly) out << qMakePair(f.column, valorGravado(f));
    return out;
}

QList<QPair<QString, QVariant>> RegisterWindow::valoresCarimbo() const {
    QList<QPair<QString, QVariant>> out;
    if (m_cfg.stamps.isEmpty()) return out;
    const QDate hoje = DataServidor().date();
    for (const Stamp& s : std::as_const(m_cfg.stamps)) {
        switch (s.kind) {
        case StampKind::Date: out << qMakePair(s.column, QVariant(hoje)); break;
        case StampKind::DateTime: out << qMakePair(s.column, QVariant(QDateTime(hoje, QTime(0, 0)))); break;
        case StampKind::User: {
            const QString u = gSessao().gMatricula;
            out << qMakePair(s.column, QVariant(s.width > 0 ? adm::brancos(u, s.width) : u));
            break;
        }
        }
    }
    return out;
}

void RegisterWindow::erroFatal(const DatabaseError& error) { reportFatalError(error); }

void RegisterWindow::mostraRegistro(const QSqlRecord& record) {
    carregaRegistro(record);
    lembraLeitura(record);
}

void RegisterWindow::lembraLeitura(const std::optional<QSqlRecord>& record) {
    m_lido = record;
    m_lidoChave = chaveCompleta();
    carregaDetalhes();
}

FlexGrid* RegisterWindow::gradeDetalhe(const QString& name) const { return qobject_cast<FlexGrid*>(controle(name)); }

void RegisterWindow::carregaDetalhes() {
    if (m_cfg.detailGrids.isEmpty()) return;
    QVariantList params;
    condicaoLinha(params, chave());
    try {
        for (const DetailGrid& d : std::as_const(m_cfg.detailGrids)) {
            FlexGrid* g = gradeDetalhe(d.name);
            g->clearRows();
            QStringList headings;
            for (const GridColumn& c : d.columns) headings << c.heading;
            g->setHeadings(headings);
            for (int c = 0; c < d.columns.size(); ++c) g->ajustaCelula(-1, c, d.columns.at(c).align, headings.at(c));
            if (!m_lido) continue;
            QSqlQuery q = gBancoDados().select(d.sql, params);
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < d.columns.size(); ++c) {
                    const GridColumn& col = d.columns.at(c);
                    QString t = col.format ? col.format(q.value(c)) : q.value(c).toString();
                    cells << (col.trim ? fields::rightTrimmed(t) : t);
                }
                const int row = g->addRow(cells);
                for (int c = 0; c < d.columns.size(); ++c) g->ajustaCelula(row, c, d.columns.at(c).align, cells.at(c));
            }
            // Fitting the cells leaves the grid on the last column: open it at its start.
            if (g->rows() > 0) g->setCurrentPosition(0, 0);
        }
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

void RegisterWindow::recarregaRegistro() {
    if (m_key) {
        comModo(QString(), [this] { validaChave(); });
        return;
    }
    try {
        const std::optional<QSqlRecord> r = leRegistro(QString());
        if (r) mostraRegistro(*r);
        else lembraLeitura(std::nullopt);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

bool RegisterWindow::registroComoLido() {
    if (!m_lido) return true;
    // The key on screen is the key read: the row read. Another key typed over it without
    // Enter: the row that key names, which must then hold what was read as well.
    QVariantList params;
    const QString where = m_lidoChave == chaveCompleta()
                              ? condicaoLido(params)
                              : comColunasQueNomeiam(condicaoLinha(params, chave()), params,
                                                     valoresGravacao() + valoresCarimbo(), colunasQueNomeiam(m_cfg, m_fields));
    // Under the row's lock, so nobody changes it between this look and the write.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_cfg.table, where);
    if (gBancoDados().backend() == Backend::PostgreSQL) sql += QStringLiteral(" FOR UPDATE");
    const std::optional<QSqlRecord> agora = gBancoDados().first(sql, params);
    if (!agora) return false;
    // The columns this window writes are the ones it would put back; a window that names
    // none is compared on the whole row.
    QStringList colunas;
    for (const auto& par : valoresGravacao())
        if (m_lido->contains(par.first)) colunas << par.first;
    if (colunas.isEmpty())
        for (int i = 0; i < m_lido->count(); ++i) colunas << m_lido->fieldName(i);
    for (const QString& c : std::as_const(colunas)) {
        // Both values come from the same driver and column, so they compare as read.
        const QVariant antes = m_lido->value(c);
        const QVariant depois = agora->value(c);
        if (antes.isNull() != depois.isNull()) return false;
        if (!antes.isNull() && antes.toString() != depois.toString()) return false;
    }
    return true;
}

void RegisterWindow::recarregaAlterado() {
    {
        WaitCursor::Pause pause;
        DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
    }
    recarregaRegistro();
}

bool RegisterWindow::executaGravacao(const std::function<void()>& body, const QString& lockedMessage) {
    m_recarregado = false;
    try {
        gBancoDados().transaction([&] {
            if (!registroComoLido()) throw RowChanged{};
            body();
            // What this window wrote is what it now holds as read.
            if (m_lido && (!m_cfg.rowKey.isEmpty() || m_lidoChave == chaveCompleta())) {
                QVariantList params;
                const QString where = condicaoLido(params);
                if (std::optional<QSqlRecord> r =
                        gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_cfg.table, where), params))
                    m_lido = *r;
            }
        });
        return true;
    } catch (const RowChanged&) {
        recarregaAlterado();
        m_recarregado = true;
        return false;
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, {lockedMessage, {}, m_cfg.duplicateMessage});
        return false;
    }
}

void RegisterWindow::writeRows(const std::function<bool()>& write, bool validate) {
    habilitaLimparFim(false);
    if (validate && !validacaoPreGravacao()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        WaitCursor a;
        ok = write();
    }
    habilitaLimparFim(true);
    limpar();
    if (ok) emit gravado();
}

void RegisterWindow::executaInclusao() {
    QStringList cols = m_cfg.scopeColumns;
    QVariantList vals = m_cfg.scopeValues;
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) {
        cols << k.column;
        vals << elo(k);
    }
    if (!m_cfg.keyColumn.isEmpty()) {
        cols << m_cfg.keyColumn;
        vals << chave();
    }
    for (const auto& [c, v] : valoresGravacao() + valoresCarimbo()) {
        cols << c;
        vals << v;
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(m_cfg.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          vals);
}

void RegisterWindow::executaAlteracao() {
    QStringList sets;
    QVariantList vals;
    const QStringList partesChave = colunasChaveNosCampos(m_fields);
    const QStringList nomeiam = colunasQueNomeiam(m_cfg, m_fields);
    const QList<QPair<QString, QVariant>> escritos = valoresGravacao() + valoresCarimbo();
    for (const auto& [c, v] : escritos) {
        if (partesChave.contains(c) || nomeiam.contains(c, Qt::CaseInsensitive)) continue;
        sets << c + QStringLiteral(" = ?");
        vals << v;
    }
    const QString where = comColunasQueNomeiam(condicaoLinha(vals, chave()), vals, escritos, nomeiam);
    gBancoDados().execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_cfg.table, sets.join(QStringLiteral(", ")), where), vals);
}

void RegisterWindow::incluir() {
    m_inclusao = true;
    habilitaLimparFim(false);
    if (!validacaoPreGravacao()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        WaitCursor a;
        m_lido.reset();  // an insert puts back nothing read
        ok = executaGravacao([&] {
            executaInclusao();
            depoisGravarNaTransacao(true);
        });
    }
    vaiParaChave();
    habilitaLimparFim(true);
    if (ok) {
        emit gravado();
        depoisGravar(true);
    }
}

void RegisterWindow::alterar() {
    m_inclusao = false;
    habilitaLimparFim(false);
    if (!validacaoPreGravacao()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        WaitCursor a;
        ok = executaGravacao([&] {
            executaAlteracao();
            depoisGravarNaTransacao(false);
        });
    }
    habilitaLimparFim(true);
    // After a reload the fresh row stays on show, ready to be changed again.
    if (!m_recarregado) vaiParaChave();
    if (ok) {
        emit gravado();
        depoisGravar(false);
    }
}

void RegisterWindow::executaExclusao() {
    QVariantList params;
    const QString where = condicaoLinha(params, chave());
    gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_cfg.table, where), params);
}

void RegisterWindow::excluir() {
    desabilitaManutencao();
    habilitaLimparFim(false);
    bool ok = false;
    {
        WaitCursor a;
        QString recusa;
        for (const Guard& g : guardas()) {
            try {
                const QVariant n = gBancoDados().scalar(g.sql, g.params);
                if (n.toLongLong() != 0) recusa = g.message;
            } catch (const DatabaseError&) {
                // A count that cannot be made cannot vouch for the delete.
                recusa = g.message;
            }
            if (!recusa.isEmpty()) break;
        }
        if (!recusa.isEmpty()) {
            WaitCursor::Pause pause;
            DialogService::instance().message(this, recusa, MsgIcon::Warning);
        } else {
            try {
                gBancoDados().transaction([&] { executaExclusao(); });
                ok = true;
            } catch (const DatabaseError& e) {
                reportDatabaseError(this, e, {m_cfg.deleteLockedMessage, m_cfg.deleteRefusedMessage, {}});
            }
        }
    }
    habilitaLimparFim(true);
    vaiParaChave();
    if (ok) emit gravado();
}

// ---------------------------------------------------------------- clear, navigation

void RegisterWindow::limpar() {
    {
        WaitCursor a;
        lembraLeitura(std::nullopt);
        desabilitaManutencao();
        for (const KeyField& k : std::as_const(m_cfg.keyChain)) setValor(k.name, QString());
        if (m_key) m_key->clear();
        limpaCampos();
    }
    vaiParaChave();
}

void RegisterWindow::navega(bool paraTras) {
    if (!m_key) return;
    const QString op = paraTras ? QStringLiteral("<") : QStringLiteral(">");
    const QString dir = paraTras ? QStringLiteral(" DESC") : QString();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(m_cfg.table);
    QVariantList scope;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
        sql += m_cfg.scopeColumns.at(i) + QStringLiteral(" = ? AND ");
        scope << m_cfg.scopeValues.value(i);
    }
    // The key in its order: one column, or the row value of the chain and the last field.
    QStringList cols;
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) cols << k.column;
    cols << m_cfg.keyColumn;
    QStringList marks, order;
    for (const QString& c : std::as_const(cols)) {
        marks << QStringLiteral("?");
        order << c + dir;
    }
    if (cols.size() == 1)
        sql += m_cfg.keyColumn + QLatin1Char(' ') + op + QStringLiteral(" ?");
    else
        sql += QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QStringLiteral(") ") + op + QStringLiteral(" (") +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    auto valores = [&] {
        QVariantList v = scope;
        for (const KeyField& k : std::as_const(m_cfg.keyChain)) v << elo(k);
        v << chave();
        return v;
    };
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) mostraElo(k, elo(k));
    setValor(kChave, normalizaChave(m_key->text()));
    navegaPor(sql, valores, [&] {
        // Past either end: start again from below the first or above the last.
        for (const KeyField& k : std::as_const(m_cfg.keyChain))
            if (k.date) setValor(k.name, paraTras ? QStringLiteral("99999999") : QString());
            else setValor(k.name, QString(k.width, paraTras ? QLatin1Char('Z') : QLatin1Char(' ')));
        setValor(kChave, paraTras ? m_cfg.wrapHigh : m_cfg.wrapLow);
    });
}

void RegisterWindow::navegaPor(const QString& sql, const std::function<QVariantList()>& valores,
                               const std::function<void()>& recomeca) {
    try {
        WaitCursor a;
        std::optional<QSqlRecord> rec = gBancoDados().first(sql, valores());
        if (!rec) {
            recomeca();
            rec = gBancoDados().first(sql, valores());
        }
        if (rec) mostraRegistro(*rec);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    desabilitaManutencao();
    vaiParaChave();
}

void RegisterWindow::navegaCom(const QString& sql, const QVariantList& scope, const QString& restart) {
    if (!m_key) return;
    setValor(kChave, normalizaChave(m_key->text()));
    navegaPor(sql, [&] { return QVariantList(scope) << chave(); }, [&] { setValor(kChave, restart); });
}

void RegisterWindow::defineEscopo(const QVariantList& values) { m_cfg.scopeValues = values; }

QList<RegisterWindow::Guard> RegisterWindow::guardas() {
    QList<Guard> out;
    const QString key = normalizaChave(chave());
    for (const Reference& r : std::as_const(m_cfg.references)) {
        Guard g;
        g.sql = QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE ").arg(r.table);
        if (r.company) {
            g.sql += QStringLiteral("CODIGOEMP = ? AND ");
            g.params << gSessao().gCodigoEmp;
        }
        g.sql += r.column + QStringLiteral(" = ?");
        g.params << key;
        g.message = m_cfg.deleteRefusedMessage;
        out << g;
    }
    return out;
}

void RegisterWindow::fim() { close(); }

void RegisterWindow::anterior() { navega(true); }
void RegisterWindow::proximo() { navega(false); }

// ---------------------------------------------------------------- grid

QVariantList RegisterWindow::parametrosGrade() const {
    return m_cfg.gridParams.isEmpty() ? m_cfg.scopeValues : m_cfg.gridParams;
}

void RegisterWindow::carregaGrade() {
    FlexGrid* g = m_grid;
    if (!g) return;
    WaitCursor a;
    const QList<GridColumn>& cols = m_cfg.columns;
    const int n = int(cols.size());
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(titulosGrade());
    for (int c = 0; c < n; ++c) g->setColWidth(c, 0);
    const int baseHeight = g->verticalHeader()->defaultSectionSize();
    for (int c = 0; c < n; ++c) {
        const GridColumn& col = cols.at(c);
        if (!col.heading.isEmpty()) g->ajustaCelula(-1, c, m_cfg.wrapRows ? 0 : col.align, col.heading);
    }
    auto room = [g] { return g->viewport()->width() - 27; };
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < n; ++c) sum += g->colWidth(c);
        return sum;
    };
    try {
        QSqlQuery q = gBancoDados().select(m_cfg.gridSql, parametrosGrade());
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < n; ++c) {
                const GridColumn& col = cols.at(c);
                const QString t = col.format ? col.format(q.value(c)) : q.value(c).toString();
                cells << (col.trim ? fields::rightTrimmed(t) : t);
            }
            const int row = g->addRow(cells);
            for (int c = 0; c < n; ++c) {
                const GridColumn& col = cols.at(c);
                if (col.heading.isEmpty()) continue;
                g->ajustaCelula(row, c, m_cfg.wrapRows ? 0 : col.align, col.sample.isEmpty() ? cells.at(c) : col.sample);
            }
            if (m_cfg.wrapRows && total() > room()) {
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
        if (cols.at(c).heading.isEmpty()) g->setColWidth(c, 0);
    m_naturalWidth.clear();
    for (int c : std::as_const(m_cfg.stretchColumns)) m_naturalWidth.insert(c, g->colWidth(c));
    if (g->rows() == 0) g->addRow();
    else reparteSobra();
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void RegisterWindow::reparteSobra() {
    FlexGrid* g = m_grid;
    if (!g || m_cfg.stretchColumns.isEmpty()) return;
    // The stretched columns share what the others leave of the grid's width; without
    // wrapping they never become narrower than their texts.
    int fixed = 0;
    for (int c = 0; c < g->cols(); ++c)
        if (!m_cfg.stretchColumns.contains(c)) fixed += g->colWidth(c);
    const int share = (g->viewport()->width() - 27 - fixed) / int(m_cfg.stretchColumns.size());
    for (int c : std::as_const(m_cfg.stretchColumns)) {
        const int natural = m_naturalWidth.value(c, g->colWidth(c));
        const int w = m_cfg.wrapRows ? share : qMax(natural, share);
        if (w > 0) g->setColWidth(c, w);
    }
}

void RegisterWindow::ordenaGrade(int col) {
    if (!m_grid || col < 0 || col >= m_cfg.columns.size()) return;
    // Text columns sort descending on the first click, numeric keys ascending; one toggle for all.
    const bool descending = m_cfg.columns.at(col).numericSort ? m_sortToggle : !m_sortToggle;
    m_grid->sortOnColumn(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_sortToggle = !m_sortToggle;
}

void RegisterWindow::carregaLinhaGrade(int row) {
    if (!m_grid || row < 0 || !m_key) return;
    // The grid lists the key in its first columns: the chain's links, then the last field.
    const int n = int(m_cfg.keyChain.size());
    const QString k = m_grid->textMatrix(row, n);
    if (k.isEmpty()) return;
    for (int i = 0; i < n; ++i) setValor(m_cfg.keyChain.at(i).name, m_grid->textMatrix(row, i));
    setValor(kChave, k);
    if (m_key->isEnabled()) comModo(QString(), [this] { validaChave(); });
}

// ---------------------------------------------------------------- keys

void RegisterWindow::teclaF1() {
    if (m_cfg.noHelp) return;
    const QString code = m_cfg.helpCode.isEmpty() ? WindowHost::functionCode(this) : m_cfg.helpCode;
    AbreAjuda(code);
}

void RegisterWindow::teclaF2() {
    QWidget* fw = focusWidget();
    if (fw && fw->parentWidget() && qobject_cast<QComboBox*>(fw->parentWidget())) fw = fw->parentWidget();
    if (!fw) return;
    const QString name = fw->objectName();
    if (fw == m_grid) {
        m_grid->copySelectionToClipboard();
        return;
    }
    // A key field whose look-up is no fixed query (an item search, a calendar) is the window's.
    if (fw == m_key) {
        if (!m_cfg.keyLookupSql.isEmpty())
            adm::consultaCodigo(this, m_key, m_cfg.keyLookupTitle, m_cfg.keyLookupSql, m_cfg.keyLookupParams);
        else consultaF2(name.toUpper());
        return;
    }
    if (const int e = indiceElo(name); e >= 0) {
        const KeyField& k = m_cfg.keyChain.at(e);
        if (!k.lookupSql.isEmpty())
            adm::consultaCodigo(this, qobject_cast<QLineEdit*>(fw), k.lookupTitle, k.lookupSql, k.lookupParams);
        else if (!consultaF2(name.toUpper()) && k.date)
            adm::consultaCalendario(qobject_cast<QLineEdit*>(fw));
        return;
    }
    const int i = indiceCampo(name);
    if (i >= 0) {
        const Field& f = m_fields.at(i);
        QLineEdit* edit = qobject_cast<QLineEdit*>(fw);
        if (auto* c = qobject_cast<QComboBox*>(fw)) edit = c->lineEdit();
        if (!f.lookupSql.isEmpty() && edit) {
            adm::consultaCodigo(this, edit, f.lookupTitle, f.lookupSql, f.lookupParams);
            return;
        }
        if ((f.calendar || f.kind == Kind::Date) && edit && !f.readOnly) {
            adm::consultaCalendario(edit);
            return;
        }
    }
    consultaF2(name.toUpper());
}

// ---------------------------------------------------------------- events

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_grid) reparteSobra();
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QWidget::eventFilter(watched, event);
    QString name = w->property("campo").toString();
    if (name.isEmpty()) name = w->objectName();
    QWidget* target = controle(name);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F1) {
            teclaF1();
            return true;
        }
        if (ke->key() == Qt::Key_F2) {
            teclaF2();
            return true;
        }
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && target && target != m_grid) {
            // The Enter chain ends on a button: Enter presses it, as Space does.
            if (auto* b = qobject_cast<QPushButton*>(target)) {
                if (b->isEnabled()) b->click();
            } else {
                enter(name);
            }
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (target == m_key) {
            if (!m_inKeyFocus) chaveRecebeFoco();
        } else if (const int e = indiceElo(name); e >= 0 && watched == target) {
            desabilitaManutencao();
            recebeFoco(target, m_cfg.keyChain.at(e).hint);
        } else if (auto* b = qobject_cast<QPushButton*>(target)) {
            m_hint->setText(b->property("dica").toString());
        } else if (target == m_grid) {
            m_hint->setText(m_cfg.gridHint);
        } else if (target && watched == target) {
            const int i = indiceCampo(name);
            if (i >= 0) recebeFoco(target, m_fields.at(i).hint);
        }
        break;
    case QEvent::FocusOut:
        if (qobject_cast<QPushButton*>(target) || target == m_grid) {
            if (!target->property("dicaFica").toBool()) m_hint->clear();
        } else if (indiceElo(name) >= 0 && watched == target) {
            perdeFoco(target);
        } else if (target && watched == target) {
            const int i = indiceCampo(name);
            if (i >= 0 && (m_fields.at(i).calendar || m_fields.at(i).kind == Kind::Date)) {
                const QString d = valor(name);
                if (d.size() == 6) setValor(name, adm::dataComSeculo(d));
            }
            if (i >= 0 && m_fields.at(i).freeText) {
                if (auto* e = qobject_cast<QLineEdit*>(target)) {
                    const QString t = adm::tiraApostrofo(e->text());
                    if (t != e->text()) e->setText(t);
                }
            }
            perdeFoco(target);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) teclaF1();
    else if (event->key() == Qt::Key_F2) teclaF2();
    else QWidget::keyPressEvent(event);
}

void RegisterWindow::closeEvent(QCloseEvent* event) { event->accept(); }

void RegisterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // Queued: the main window places the frame after showing it.
    QTimer::singleShot(0, this, [this] { WindowHost::fitFrame(this); });
    vaiParaChave();
}

bool RegisterWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        gSessao().gNomeForm = objectName();
        gSessao().gTituloForm = windowTitle();
    }
    // Descriptions filled by a read can widen the fields' columns: the frame grows with them
    // rather than let the fields overlap, and stays inside the work area.
    if (event->type() == QEvent::LayoutRequest && m_shown)
        QTimer::singleShot(0, this, [this] { WindowHost::fitFrame(this); });
    return QWidget::event(event);
}

// ---------------------------------------------------------------- sub-windows

QWidget* abreSubJanela(QWidget* opener, QWidget* child) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<QWidget> op(opener);
    child->setAttribute(Qt::WA_DeleteOnClose);
    WindowHost::setEntryEnabled(opener, false);
    QObject::connect(child, &QObject::destroyed, opener, [op] {
        if (op) WindowHost::setEntryEnabled(op, true);
    });
    WindowHost::showChild(child);
    QWidget* from = qobject_cast<QMdiSubWindow*>(opener->parentWidget()) ? opener->parentWidget() : opener;
    QWidget* to = qobject_cast<QMdiSubWindow*>(child->parentWidget()) ? child->parentWidget() : child;
    // 200 and 300 twips at the usual 15 twips a pixel.
    to->move(from->pos() + QPoint(13, 20));
    QApplication::restoreOverrideCursor();
    return child;
}

QString textoDoAbridor(QWidget* opener, const QString& name) {
    if (!opener) return {};
    if (auto* e = opener->findChild<QLineEdit*>(name)) {
        if (auto* m = qobject_cast<MaskedEdit*>(e)) return m->typedText();
        return e->text();
    }
    return {};
}

QVector<RegisterWindow::Field> camposEmpresa(int nomeSpan) {
    RegisterWindow::Field cod;
    cod.name = QStringLiteral("txtCódigo");
    cod.label = QStringLiteral("Empresa");
    cod.width = 2;
    cod.readOnly = true;
    cod.row = 0;
    RegisterWindow::Field nome;
    nome.name = QStringLiteral("txtNome");
    nome.width = 50;
    nome.readOnly = true;
    nome.row = 0;
    nome.col = 1;
    nome.span = nomeSpan;
    return {cod, nome};
}

RegisterWindow::Config subWindow(const QString& windowName, const QString& title, const QString& table) {
    return {.windowName = windowName, .title = title, .fixedCaption = true, .noHelp = true, .table = table,
            .prevNext = false};
}

RegisterWindow::Config companySubWindow(const QString& windowName, const QString& title, const QString& table,
                                        const QStringList& rowKey, const QString& hintIncluir,
                                        const QString& hintAlterar, const QString& hintExcluir) {
    RegisterWindow::Config c = subWindow(windowName, title, table);
    c.rowKey = rowKey;
    c.hintIncluir = hintIncluir;
    c.hintAlterar = hintAlterar;
    c.hintExcluir = hintExcluir;
    return c;
}

QString RegisterWindow::validaComDescricao(QLabel* destino, const QString& sql, const QVariantList& params,
                                           const QString& mensagemAusente) {
    destino->clear();
    std::optional<QSqlRecord> linha;
    try {
        linha = gBancoDados().first(sql, params);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return QStringLiteral(" ");
    }
    if (!linha) return mensagemAusente;
    destino->setText(linha->value(0).toString());
    return {};
}

QString RegisterWindow::validaCepEndereco(QString& cep, bool preenche) {
    const QString invalido = QStringLiteral("CEP inválido, verifique");
    if (!adm::numerico(cep)) return invalido;
    cep = adm::zeros(adm::tiraApostrofo(cep).trimmed(), 8);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(QStringLiteral("SELECT * FROM CEP WHERE CEP = ?"), {cep});
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return {};
    }
    if (!rec) return invalido;
    if (preenche) adm::preencheEnderecoDoCep(*this, *rec);
    return {};
}

QString RegisterWindow::validaEstadoEndereco(QString& uf) {
    try {
        bool cidadeErrada = false;
        const QString erro = adm::validaUfCidade(uf, valor(QStringLiteral("txtCidade")), cidadeErrada);
        if (cidadeErrada) redirecionaFoco(QStringLiteral("txtCidade"));
        return erro;
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
    return {};
}

bool RegisterWindow::exigePreenchido(const QString& name, int width, const QString& message) {
    const QString v = adm::brancos(adm::tiraApostrofo(valor(name)), width);
    setValor(name, v);
    if (!v.trimmed().isEmpty()) return true;
    DialogService::instance().message(this, message, MsgIcon::Warning);
    controle(name)->setFocus();
    return false;
}

QString RegisterWindow::empresaDoAbridor(QWidget* opener) {
    const QString empresa = textoDoAbridor(opener, QStringLiteral("txtCódigo"));
    setValor(QStringLiteral("txtCódigo"), empresa);
    setValor(QStringLiteral("txtNome"), textoDoAbridor(opener, QStringLiteral("txtNome")));
    return empresa;
}

}  // namespace vexqz
