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

#include "frame/Consulta.h"
#include "frame/Regras.h"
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

// The hourglass for the length of a scope; the event loop gets a turn so it shows.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

RegisterWindow::RegisterWindow(QWidget* parent) : QWidget(parent) {}
RegisterWindow::~RegisterWindow() = default;

// ---------------------------------------------------------------- construction

QPushButton* RegisterWindow::novoBotao(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setProperty("dica", hint);
    b->installEventFilter(this);
    m_controls.insert(name, b);
    if (m_buttonsLayout) m_buttonsLayout->addWidget(b);
    return b;
}

void RegisterWindow::build(const Config& config, const QVector<Field>& fields) {
    m_cfg = config;
    m_fields = fields;
    if (!m_cfg.windowName.isEmpty()) setObjectName(m_cfg.windowName);
    setWindowTitle(m_cfg.fixedCaption ? m_cfg.title : CaptionJanela(m_cfg.title));
    if (m_cfg.wrapLow.isNull()) m_cfg.wrapLow = QString(m_cfg.keyWidth, QLatin1Char(' '));
    if (m_cfg.wrapHigh.isNull()) m_cfg.wrapHigh = QString(m_cfg.keyWidth, QLatin1Char('Z'));

    auto* outer = new QVBoxLayout(this);
    m_fieldsLayout = new QGridLayout;
    m_fieldsLayout->setHorizontalSpacing(8);
    outer->addLayout(m_fieldsLayout);

    m_keyLabel = new QLabel(m_cfg.keyLabel, this);
    m_keyLabel->setObjectName(QStringLiteral("lblCódigo"));
    if (!m_cfg.keyColumn.isEmpty()) {
        m_key = new QLineEdit(this);
        m_key->setObjectName(kChave);
        m_key->setMaxLength(m_cfg.keyWidth);
        m_key->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMin(m_cfg.keyWidth + 1, 12));
        m_key->installEventFilter(this);
        m_controls.insert(kChave, m_key);
        m_fieldsLayout->addWidget(m_keyLabel, 0, 0);
        m_fieldsLayout->addWidget(m_key, 0, 1, Qt::AlignLeft);
    } else {
        m_keyLabel->hide();
    }

    int nextRow = 1;
    for (const Field& f : std::as_const(m_fields)) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case Kind::Text: {
            auto* e = new QLineEdit(this);
            if (f.width > 0) e->setMaxLength(f.width);
            e->setReadOnly(f.readOnly);
            w = e;
            break;
        }
        case Kind::Masked: {
            auto* e = new MaskedEdit(f.mask, this);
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
        if (f.readOnly && f.kind != Kind::Text && f.kind != Kind::Masked) w->setEnabled(false);
        if (f.kind == Kind::Text || f.kind == Kind::Masked || f.kind == Kind::Combo) {
            const int chars = f.kind == Kind::Masked ? int(f.mask.size()) : f.width;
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
    }

    m_buttonsLayout = new QHBoxLayout;
    outer->addLayout(m_buttonsLayout);
    novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), m_cfg.hintIncluir);
    novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"), m_cfg.hintAlterar);
    novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"), m_cfg.hintExcluir);
    novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), QStringLiteral("Cancelar a operação em andamento"));
    novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"));
    if (m_cfg.prevNext && m_key) {
        novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), QStringLiteral("Exibir o registro anterior"));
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

    if (m_cfg.grid) {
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
        outer->addWidget(m_grid, 1);
    }

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblComentário"));
    m_hint->setFrameShape(QFrame::StyledPanel);
    m_hint->setMinimumHeight(fontMetrics().height() + 8);
    m_hint->setWordWrap(true);
    outer->addWidget(m_hint);

    desabilitaManutencao();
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

std::optional<QSqlRecord> RegisterWindow::leRegistro(const QString& key) const {
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(m_cfg.table);
    QVariantList params;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
        sql += m_cfg.scopeColumns.at(i) + QStringLiteral(" = ? AND ");
        params << m_cfg.scopeValues.value(i);
    }
    sql += m_cfg.keyColumn + QStringLiteral(" = ?");
    params << key;
    return gBancoDados().first(sql, params);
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
    if (m_key->text().trimmed().isEmpty()) return falha(m_cfg.blankKeyMessage);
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
    if (rec && m_modo.isEmpty()) carregaRegistro(*rec);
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
    if (!f.validator) {
        avanca(name);
        return true;
    }
    m_failFocus.clear();
    m_nextFocus.clear();
    m_failIcon = MsgIcon::Warning;
    const QString before = valor(name);
    QString v = before;
    const QString msg = f.validator(v);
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
    comModo(QStringLiteral("V"), [&] { ok = validaCampo(name); });
    return ok && !m_invalid.value(name);
}

void RegisterWindow::preparaGravacao() {
    for (const Field& f : std::as_const(m_fields)) {
        if (f.readOnly || f.kind == Kind::Check || f.pad == Pad::None) continue;
        QString v = valor(f.name);
        if (f.freeText) v = adm::tiraApostrofo(v);
        v = f.pad == Pad::Zero ? adm::zeros(v.trimmed(), f.width) : adm::brancos(v, f.width);
        setValor(f.name, v);
    }
}

bool RegisterWindow::validacaoPreGravacao() {
    preparaGravacao();
    if (m_key && !validaEmModo(kChave)) return false;
    for (const Field& f : std::as_const(m_fields))
        if (f.validator && !validaEmModo(f.name)) return false;
    return validacaoExtra();
}

// ---------------------------------------------------------------- record loader

void RegisterWindow::carregaRegistro(const QSqlRecord& record) {
    if (m_key) setValor(kChave, record.value(m_cfg.keyColumn).toString());
    for (const Field& f : std::as_const(m_fields)) {
        if (f.column.isEmpty()) continue;
        QString v = record.value(f.column).toString();
        if (f.freeText) {
            while (v.endsWith(QLatin1Char(' '))) v.chop(1);
        }
        setValor(f.name, v);
    }
}

void RegisterWindow::limpaCampos() {
    for (const Field& f : std::as_const(m_fields)) {
        if (f.readOnly) continue;
        if (f.kind == Kind::Check) setValor(f.name, QStringLiteral("N"));
        else setValor(f.name, QString());
    }
}

// ---------------------------------------------------------------- writes

QList<QPair<QString, QVariant>> RegisterWindow::valoresGravacao() {
    QList<QPair<QString, QVariant>> out;
    for (const Field& f : std::as_const(m_fields))
        if (!f.column.isEmpty() && !f.readOnly) out << qMakePair(f.column, QVariant(valor(f.name)));
    return out;
}

void RegisterWindow::erroFatal(const DatabaseError& error) { adm::mostraErroFatal(error, this); }

bool RegisterWindow::executaGravacao(const std::function<void()>& body, const QString& lockedMessage) {
    try {
        gBancoDados().transaction(body);
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Locked) {
            QApplication::restoreOverrideCursor();
            DialogService::instance().message(this, lockedMessage.isEmpty() ? kMsgRegistroBloqueado : lockedMessage,
                                              MsgIcon::Warning);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            erroFatal(e);
        }
        return false;
    }
}

void RegisterWindow::incluir() {
    habilitaLimparFim(false);
    if (!validacaoPreGravacao()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        Ampulheta a;
        QStringList cols = m_cfg.scopeColumns;
        QVariantList vals = m_cfg.scopeValues;
        cols << m_cfg.keyColumn;
        vals << chave();
        for (const auto& [c, v] : valoresGravacao()) {
            cols << c;
            vals << v;
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(m_cfg.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        ok = executaGravacao([&] {
            gBancoDados().execute(sql, vals);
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
    habilitaLimparFim(false);
    if (!validacaoPreGravacao()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        Ampulheta a;
        QStringList sets;
        QVariantList vals;
        for (const auto& [c, v] : valoresGravacao()) {
            sets << c + QStringLiteral(" = ?");
            vals << v;
        }
        QString where;
        for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
            where += m_cfg.scopeColumns.at(i) + QStringLiteral(" = ? AND ");
            vals << m_cfg.scopeValues.value(i);
        }
        where += m_cfg.keyColumn + QStringLiteral(" = ?");
        vals << chave();
        const QString sql =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_cfg.table, sets.join(QStringLiteral(", ")), where);
        ok = executaGravacao([&] {
            gBancoDados().execute(sql, vals);
            depoisGravarNaTransacao(false);
        });
    }
    vaiParaChave();
    habilitaLimparFim(true);
    if (ok) {
        emit gravado();
        depoisGravar(false);
    }
}

void RegisterWindow::executaExclusao() {
    QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(m_cfg.table);
    QVariantList params;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
        sql += m_cfg.scopeColumns.at(i) + QStringLiteral(" = ? AND ");
        params << m_cfg.scopeValues.value(i);
    }
    sql += m_cfg.keyColumn + QStringLiteral(" = ?");
    params << chave();
    gBancoDados().execute(sql, params);
}

void RegisterWindow::excluir() {
    desabilitaManutencao();
    habilitaLimparFim(false);
    bool ok = false;
    {
        Ampulheta a;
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
            QApplication::restoreOverrideCursor();
            DialogService::instance().message(this, recusa, MsgIcon::Warning);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            try {
                gBancoDados().transaction([&] { executaExclusao(); });
                ok = true;
            } catch (const DatabaseError& e) {
                QApplication::restoreOverrideCursor();
                if (e.kind() == DbErrorKind::Refused)
                    DialogService::instance().message(this, m_cfg.deleteRefusedMessage, MsgIcon::Warning);
                else if (e.kind() == DbErrorKind::Locked)
                    DialogService::instance().message(this, m_cfg.deleteLockedMessage, MsgIcon::Warning);
                else if (e.kind() != DbErrorKind::NoRow)
                    erroFatal(e);
                QApplication::setOverrideCursor(Qt::WaitCursor);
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
        Ampulheta a;
        desabilitaManutencao();
        if (m_key) m_key->clear();
        limpaCampos();
    }
    vaiParaChave();
}

void RegisterWindow::navega(bool paraTras) {
    if (!m_key) return;
    const QString op = paraTras ? QStringLiteral("<") : QStringLiteral(">");
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(m_cfg.table);
    QVariantList scope;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) {
        sql += m_cfg.scopeColumns.at(i) + QStringLiteral(" = ? AND ");
        scope << m_cfg.scopeValues.value(i);
    }
    sql += m_cfg.keyColumn + QLatin1Char(' ') + op + QStringLiteral(" ? ORDER BY ") + m_cfg.keyColumn +
           (paraTras ? QStringLiteral(" DESC") : QString());
    try {
        QString k = normalizaChave(m_key->text());
        setValor(kChave, k);
        std::optional<QSqlRecord> rec = gBancoDados().first(sql, QVariantList(scope) << k);
        if (!rec) {
            k = paraTras ? m_cfg.wrapHigh : m_cfg.wrapLow;
            setValor(kChave, k);
            rec = gBancoDados().first(sql, QVariantList(scope) << k);
        }
        if (rec) carregaRegistro(*rec);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    desabilitaManutencao();
    vaiParaChave();
}

void RegisterWindow::fim() { close(); }

void RegisterWindow::anterior() { navega(true); }
void RegisterWindow::proximo() { navega(false); }

// ---------------------------------------------------------------- grid

void RegisterWindow::carregaGrade() {
    if (!m_grid) return;
    Ampulheta a;
    m_grid->setUpdatesEnabled(false);
    m_grid->clearRows();
    m_grid->setHeadings(m_cfg.gridHeadings);
    const int n = int(m_cfg.gridHeadings.size());
    for (int c = 0; c < n; ++c) m_grid->setColWidth(c, 0);
    for (int c = 0; c < n; ++c) m_grid->ajustaCelula(-1, c, 1, m_cfg.gridHeadings.at(c));
    try {
        QSqlQuery q = gBancoDados().select(m_cfg.gridSql, m_cfg.gridParams);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < n; ++c) {
                QString t = q.value(c).toString();
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                cells << t;
            }
            const int row = m_grid->addRow(cells);
            for (int c = 0; c < n; ++c) m_grid->ajustaCelula(row, c, 1, cells.at(c));
        }
    } catch (const DatabaseError& e) {
        m_grid->setUpdatesEnabled(true);
        erroFatal(e);
        return;
    }
    if (m_grid->rows() == 0) m_grid->addRow();
    if (m_cfg.stretchColumn >= 0 && m_cfg.stretchColumn < n) {
        int sum = 0;
        for (int c = 0; c < n; ++c) sum += m_grid->colWidth(c);
        const int room = m_grid->viewport()->width() - 27;
        if (sum < room) m_grid->setColWidth(m_cfg.stretchColumn, m_grid->colWidth(m_cfg.stretchColumn) + room - sum);
    }
    m_grid->setCurrentCell(0, 0);
    m_grid->setUpdatesEnabled(true);
}

void RegisterWindow::ordenaGrade(int col) {
    if (!m_grid) return;
    m_grid->sortOnColumn(col, m_sortToggle ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_sortToggle = !m_sortToggle;
}

void RegisterWindow::carregaLinhaGrade(int row) {
    if (!m_grid || row < 0 || !m_key) return;
    const QString k = m_grid->textMatrix(row, 0);
    if (k.isEmpty()) return;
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
    if (fw == m_key) {
        if (!m_cfg.keyLookupSql.isEmpty())
            adm::consultaCodigo(this, m_key, m_cfg.keyLookupTitle, m_cfg.keyLookupSql, m_cfg.keyLookupParams);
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
        if (f.calendar && edit) {
            adm::consultaCalendario(edit);
            return;
        }
    }
    consultaF2(name.toUpper());
}

// ---------------------------------------------------------------- events

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event) {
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
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && target && !qobject_cast<QPushButton*>(target) &&
            target != m_grid) {
            enter(name);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (target == m_key) {
            if (!m_inKeyFocus) chaveRecebeFoco();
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
        } else if (target && watched == target) {
            const int i = indiceCampo(name);
            if (i >= 0 && m_fields.at(i).calendar) {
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

namespace {
// Keeps the frame of a window inside the work area of the main window: a frame placed
// past its edge would hide the grid and the buttons. The grid gives up its height first.
void cabeNaArea(QWidget* janela) {
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (!sub || !sub->mdiArea()) return;
    const QSize area = sub->mdiArea()->viewport()->size();
    if (area.isEmpty()) return;
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area));
    if (g.right() >= area.width()) g.moveLeft(qMax(0, area.width() - g.width()));
    if (g.bottom() >= area.height()) g.moveTop(qMax(0, area.height() - g.height()));
    if (g != sub->geometry()) sub->setGeometry(g);
}
}  // namespace

void RegisterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // Queued: the main window places the frame after showing it.
    QTimer::singleShot(0, this, [this] { cabeNaArea(this); });
    vaiParaChave();
}

bool RegisterWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        gSessao().gNomeForm = objectName();
        gSessao().gTituloForm = windowTitle();
    }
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

}  // namespace vexqz
