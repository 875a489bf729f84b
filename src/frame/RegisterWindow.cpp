#include "frame/RegisterWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ActiveWindow.h"
#include "frame/ButtonBar.h"
#include "platform/ChildSignals.h"
#include "tools/Consulta.h"
#include "frame/FieldControls.h"
#include "frame/FormWindow.h"
#include "frame/GridFill.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/WaitCursor.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "run/LongRun.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {
const QString kChave = QStringLiteral("txtCódigo");

}  // namespace

RegisterWindow::RegisterWindow(QWidget* parent) : QWidget(parent) {}
RegisterWindow::~RegisterWindow() { cutChildSignals(this); }

// ---------------------------------------------------------------- construction

QPushButton* RegisterWindow::novoBotao(const QString& name, const QString& caption, const QString& hint) {
    QPushButton* b = botaoDaBarra(this, m_buttonsLayout, name, caption, hint);
    m_controls.insert(name, b);
    return b;
}

void RegisterWindow::build(const Config& config) {
    m_cfg = config;
    m_fields = config.fields;
    RegisterTable::Layout layout{.table = m_cfg.table, .scopeColumns = m_cfg.scopeColumns,
                                 .keyColumn = m_cfg.keyColumn, .rowKey = m_cfg.rowKey};
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) layout.chainColumns << k.column;
    for (const Field& f : std::as_const(m_fields))
        if (f.keyPart && !f.column.isEmpty()) layout.keyPartColumns << f.column;
    m_registro = RegisterTable(layout);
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

    // The links of a composite key, one row each, before the last key field.
    int keyRow = 0;
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) {
        QLineEdit* link = addKeyLinkControl(this, m_fieldsLayout, keyRow++, k, this);
        m_controls.insert(k.name, link);
        m_linkLabels << qobject_cast<QLabel*>(m_fieldsLayout->itemAtPosition(keyRow - 1, 0)->widget());
    }

    m_keyLabel = new QLabel(m_cfg.keyLabel, this);
    m_keyLabel->setObjectName(m_cfg.keyLabelName.isEmpty() ? QStringLiteral("lblCódigo") : m_cfg.keyLabelName);
    if (!m_cfg.keyColumn.isEmpty()) {
        if (m_cfg.keyMask.isEmpty()) {
            m_key = new QLineEdit(this);
            m_key->setMaxLength(m_cfg.keyWidth);
        } else {
            m_key = new MaskedEdit(m_cfg.keyMask, this);
        }
        // The frame finds its key by the "campo" property; the control may carry the window's own name.
        m_key->setObjectName(m_cfg.keyControlName.isEmpty() ? kChave : m_cfg.keyControlName);
        m_key->setProperty("campo", kChave);
        m_key->setMinimumWidth(keyBoxWidth(m_key, qMax(m_cfg.keyWidth, int(m_key->displayText().size())),
                                           m_cfg.wrapHigh));
        m_key->installEventFilter(this);
        m_controls.insert(kChave, m_key);
        // A window that names its key control reaches it by that name too.
        if (!m_cfg.keyControlName.isEmpty()) m_controls.insert(m_cfg.keyControlName, m_key);
        m_keyLabel->setBuddy(m_key);
        m_fieldsLayout->addWidget(m_keyLabel, keyRow, 0);
        if (m_cfg.keyDescriptionLabel.isEmpty()) {
            m_fieldsLayout->addWidget(m_key, keyRow, 1, Qt::AlignLeft);
        } else {
            QLabel* d = newDescriptionLabel(this, m_cfg.keyDescriptionLabel);
            placeBesideField(m_fieldsLayout, keyRow, 1, m_key, d);
            m_controls.insert(m_cfg.keyDescriptionLabel, d);
        }
    } else {
        m_keyLabel->hide();
    }

    int nextRow = keyRow + 1;
    for (const Field& f : std::as_const(m_fields)) {
        const QString name = f.name;
        QWidget* w = newFieldControl(this, f, this, [this, name] { enter(name); });
        m_controls.insert(f.name, w);
        const int row = f.row >= 0 ? f.row : nextRow;
        nextRow = qMax(nextRow, row + 1);
        if (QLabel* d = placeFieldControl(this, m_fieldsLayout, f, w, row)) m_controls.insert(f.descriptionLabel, d);
        // The description beside a list follows the item it shows, an arrow's step included,
        // checked as a row shown is: described, nothing refused, the focus left where it is. A
        // step shows the item and its description only: what else the check marks (a caption
        // turned red once its field is accepted) waits for Enter, a pick or the write.
        if (auto* lista = qobject_cast<QComboBox*>(w); lista && !f.descriptionLabel.isEmpty())
            connect(lista, &QComboBox::currentIndexChanged, this, [this, name, descricao = f.descriptionLabel] {
                if (m_mostrando) return;
                QList<std::pair<QPointer<QLabel>, QPalette>> cores;
                for (QLabel* l : findChildren<QLabel*>())
                    if (l->objectName() != descricao) cores.append({l, l->palette()});
                validaAoMostrar(name);
                for (const auto& [l, p] : std::as_const(cores))
                    if (l && l->palette() != p) l->setPalette(p);
            });
    }

    m_buttonsLayout = new QHBoxLayout;
    outer->addLayout(m_buttonsLayout);
    struct Botao {
        QString name, caption, hint;
        void (RegisterWindow::*acao)();
    };
    QList<Botao> botoes{
        {QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), m_cfg.hintIncluir, &RegisterWindow::incluir},
        {QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"), m_cfg.hintAlterar, &RegisterWindow::alterar},
        {QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"), m_cfg.hintExcluir, &RegisterWindow::excluir},
        {QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), m_cfg.hintLimpar, &RegisterWindow::limpar},
        {QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"),
         &RegisterWindow::fim}};
    if (m_cfg.prevNext && m_key)
        botoes << Botao{QStringLiteral("cmdAnterior"), m_cfg.previousCaption,
                        QStringLiteral("Exibir o registro anterior"), &RegisterWindow::anterior}
               << Botao{QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"),
                        QStringLiteral("Exibir o próximo registro"), &RegisterWindow::proximo};
    for (const Botao& b : std::as_const(botoes))
        connect(novoBotao(b.name, b.caption, b.hint), &QPushButton::clicked, this, [this, a = b.acao] { (this->*a)(); });
    m_buttonsLayout->addStretch(1);

    if (!m_cfg.columns.isEmpty()) {
        m_grid = newGrid(this, QStringLiteral("grdconsulta"), 6);
        m_grid->installEventFilter(this);
        // The frame keeps one sort direction for all columns, so the grid's own header
        // handling is replaced.
        disconnect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, m_grid, nullptr);
        connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenaGrade(c); });
        connect(m_grid, &FlexGrid::rowDoubleClicked, this, [this](int r) { linhaDaGrade(r); });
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
        FlexGrid* detalhe = newGrid(this, d.name, 4);
        // A detail grid opens its rows' windows; a click on its heading sorts nothing.
        detalhe->setSorts(false);
        m_controls.insert(d.name, detalhe);
        outer->addWidget(m_controls.value(d.name), 1);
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
// What was typed: a masked key's literals are not part of it.
QString RegisterWindow::chave() const { return m_key ? controlValue(m_key) : QString(); }

int RegisterWindow::indiceCampo(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name == name) return i;
    return -1;
}

const Field* RegisterWindow::campoPorNome(const QString& name) const {
    const int i = indiceCampo(name);
    return i >= 0 ? &m_fields.at(i) : nullptr;
}

QString RegisterWindow::valor(const QString& name) const { return controlValue(controle(name)); }
QString RegisterWindow::codigoLista(const QString& name) const {
    if (const auto* lista = qobject_cast<const QComboBox*>(controle(name))) return listCode(lista);
    return valor(name);
}
void RegisterWindow::setValor(const QString& name, const QString& value) { setControlValue(controle(name), value); }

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
        // A button the window hides is no target.
        if (b && b->isEnabled() && b->isVisibleTo(this)) {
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

void RegisterWindow::pintaRotulosChave(int from, bool validado) {
    for (QLabel* l : m_linkLabels.mid(from)) marcaRotulo(l, validado);
    if (m_key) marcaRotulo(m_keyLabel, validado);
}

void RegisterWindow::eloRecebeFoco(int e) {
    desabilitaManutencao();
    // This link and the ones after it are to be validated again.
    pintaRotulosChave(e, false);
    recebeFoco(controle(m_cfg.keyChain.at(e).name), m_cfg.keyChain.at(e).hint);
}

void RegisterWindow::chaveRecebeFoco() {
    desabilitaManutencao();
    // The frame's roads that read (this reload, a key's row, a browse, a row read back, the
    // details) wait for a run under way to end when the focus or a call reaches them at one of
    // its pulses: the connection is the run's until then (LongRun::putOff).
    carregaGrade();
    pintaRotulosChave(int(m_linkLabels.size()), false);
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
            const bool jaTinha = w->hasFocus();
            w->setFocus();
            // Already there (a button's shortcut left it), no focus event: its handling runs here.
            if (jaTinha) eloRecebeFoco(0);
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

QString RegisterWindow::normalizaChave(const QString& text) const {
    return fields::padded(tiraApostrofo(text), m_cfg.keyWidth, m_cfg.keyPad);
}

RegisterTable::Named RegisterWindow::namedRow(const QString& key) const {
    RegisterTable::Named out;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) out.scope << m_cfg.scopeValues.value(i);
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) out.chain << elo(k);
    out.key = key;
    for (const Field& f : std::as_const(m_fields))
        if (f.keyPart && !f.column.isEmpty()) out.keyParts << valorGravado(f);
    return out;
}

QString RegisterWindow::condicaoLinha(QVariantList& params, const QString& key) const {
    return Table::condition(m_registro.key(namedRow(key)), params);
}

QString RegisterWindow::elo(const KeyField& k) const { return linkStored(k, valor(k.name)); }
void RegisterWindow::mostraElo(const KeyField& k, const QString& gravado) { setValor(k.name, linkShown(k, gravado)); }

std::optional<QSqlRecord> RegisterWindow::leRegistro(const QString& key) const {
    return m_registro.read(gBancoDados(), namedRow(key));
}

QVariantList RegisterWindow::chaveNaTela() {
    // A window that finds its row by the table's own key (rowKey) names it by those columns
    // alone (a model shown beside a complement's key is no key).
    QVariantList out;
    for (const auto& [column, value] : linhaNaTela())
        if (m_cfg.rowKey.isEmpty() || m_cfg.rowKey.contains(column, Qt::CaseInsensitive)) out << value;
    return out;
}

bool RegisterWindow::validaElo(int index) {
    const KeyField& k = m_cfg.keyChain.at(index);
    m_invalid[k.name] = false;
    m_failIcon = MsgIcon::Warning;
    auto falha = [&](const QString& msg) {
        m_invalid[k.name] = true;
        if (m_mostrando) return false;
        mostraRecusa(msg);
        if (QWidget* w = controle(k.name)) w->setFocus();
        return false;
    };
    QString v = valor(k.name);
    if (v.trimmed().isEmpty() && !k.blankMessage.isEmpty()) return falha(k.blankMessage);
    if (!k.date) v = fields::padded(tiraApostrofo(v), k.width, k.pad);
    if (k.validator) {
        const QString msg = k.validator(v);
        setValor(k.name, v);
        if (!msg.isEmpty()) return falha(msg);
    }
    setValor(k.name, v);
    marcaRotulo(m_linkLabels.value(index), true);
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
    if (LongRun::putOff(this, "chave", [this] { validaChave(); })) return false;
    m_invalid[kChave] = false;
    m_failIcon = MsgIcon::Warning;
    auto falha = [this](const QString& msg) {
        m_invalid[kChave] = true;
        if (m_mostrando) return false;
        mostraRecusa(msg);
        activateWindow();
        m_key->setFocus();
        return false;
    };
    if (chave().trimmed().isEmpty() && !m_cfg.blankKeyAllowed) return falha(m_cfg.blankKeyMessage);
    QString k = normalizaChave(chave());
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
    // The whole key is validated: every label of it turns red.
    pintaRotulosChave(0, true);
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
    // A field's check may look its code up (or its window's check read): at a run's pulse it is
    // done once the run has ended.
    if (LongRun::putOff(this, QStringLiteral("campo ") + name, [this, name] { validaCampo(name); })) return false;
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
    m_failIcon = f.plainMessages ? MsgIcon::None : MsgIcon::Warning;
    const QString before = valor(name);
    const auto verifica = [this, &f](QString& v) {
        QString msg = fields::check(f, v);
        if (msg.isEmpty() && !f.descriptionSql.isEmpty() && !v.trimmed().isEmpty()) {
            auto* destino = qobject_cast<QLabel*>(controle(f.descriptionLabel));
            QLabel scratch;
            msg = validaComDescricao(destino ? destino : &scratch, f.descriptionSql, {v}, f.missingMessage);
        } else if (!f.descriptionLabel.isEmpty() && v.trimmed().isEmpty()) {
            if (auto* d = qobject_cast<QLabel*>(controle(f.descriptionLabel))) d->clear();
        }
        if (msg.isEmpty() && f.validator) msg = f.validator(v);
        return msg;
    };
    // A list's text that is none of its items is checked as none first: the check refuses it in
    // its own words, never reading it as the item its text begins with. Only a list whose check
    // takes any text (it refused none) has the text checked as typed.
    const auto* lista = qobject_cast<QComboBox*>(controle(name));
    const bool nenhumItem = lista && listTextToCheck(lista) == kNoItem;
    QString v = nenhumItem ? kNoItem : before;
    QString msg = verifica(v);
    bool comoLido = !nenhumItem;
    if (nenhumItem && msg.isEmpty()) {
        m_nextFocus.clear();
        v = before;
        msg = verifica(v);
        comoLido = true;
    }
    // Shown in its stored form even when refused: the box holds it whole (fields::shownWidth),
    // so the next Enter reads back the same value and refuses it again. A code typed into a list
    // is shown as the list's item it was read as; a text of no item stays as typed, whatever the
    // check made of the mark it read instead.
    if (comoLido && (v != before || (lista && lista->currentText() != before))) setValor(name, v);
    if (!msg.isEmpty()) {
        m_invalid[name] = true;
        if (m_mostrando) return false;
        mostraRecusa(msg);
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

void RegisterWindow::mostraRecusa(const QString& msg) {
    if (msg != kRefusalTold) DialogService::instance().message(this, msg, m_failIcon);
}

void RegisterWindow::comModo(const QString& modo, const std::function<void()>& f) {
    // Restored on every way out (a look-up that met a lost connection).
    const QScopedValueRollback<QString> saved(m_modo, modo);
    f();
}

bool RegisterWindow::validaAoMostrar(const QString& name) {
    const QScopedValueRollback<bool> mostrando(m_mostrando, true);
    return validaEmModo(name);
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
        if (f.freeText) v = tiraApostrofo(v);
        setValor(f.name, fields::padded(v, f.width, f.pad));
        // The blanks a value is filled with must not scroll its text out of a narrower box.
        if (auto* e = qobject_cast<QLineEdit*>(controle(f.name)); e && !e->hasFocus()) e->setCursorPosition(0);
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
        if (auto* d = qobject_cast<QLabel*>(controle(f.descriptionLabel)); d && !f.descriptionSql.isEmpty()) {
            d->clear();
            if (const QString code = valor(f.name); !code.trimmed().isEmpty())
                describeCode(d, f.descriptionSql, {code}, {}, true);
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

// ---------------------------------------------------------------- clear, navigation

void RegisterWindow::limpar() {
    {
        WaitCursor a;
        lembraLeitura(std::nullopt);
        desabilitaManutencao();
        for (const KeyField& k : std::as_const(m_cfg.keyChain)) setValor(k.name, QString());
        if (m_key) m_key->clear();
        limpaCampos();
        // Focus may already sit in the key, whose focus handling then does not run.
        pintaRotulosChave(0, false);
    }
    vaiParaChave();
}

void RegisterWindow::navega(bool paraTras) {
    if (!m_key || LongRun::putOff(this, "navega", [this, paraTras] { navega(paraTras); })) return;
    const QString sql = m_registro.neighbourSql(paraTras);
    QVariantList scope;
    for (int i = 0; i < m_cfg.scopeColumns.size(); ++i) scope << m_cfg.scopeValues.value(i);
    // The links searched from a wrap value they do not show.
    QHash<QString, QString> procurados;
    auto valores = [&] {
        QVariantList v = scope;
        for (const KeyField& k : std::as_const(m_cfg.keyChain)) v << procurados.value(k.name, elo(k));
        v << chave();
        return v;
    };
    for (const KeyField& k : std::as_const(m_cfg.keyChain)) mostraElo(k, elo(k));
    setValor(kChave, normalizaChave(chave()));
    navegaPor(sql, valores, [&] {
        // Past either end: start again from below the first or above the last.
        for (const KeyField& k : std::as_const(m_cfg.keyChain)) {
            const QString w = recomecoElo(k, paraTras);
            if (k.wrapKeepsField) procurados.insert(k.name, linkStored(k, w));
            else setValor(k.name, w);
        }
        setValor(kChave, recomecoChave(paraTras));
    });
}

QString RegisterWindow::recomecoElo(const KeyField& k, bool paraTras) {
    if (const QString& w = paraTras ? k.wrapHigh : k.wrapLow; !w.isEmpty()) return w;
    if (k.date) return paraTras ? QStringLiteral("99999999") : QString();
    return QString(k.width, paraTras ? QLatin1Char('Z') : QLatin1Char(' '));
}

void RegisterWindow::navegaPor(const QString& sql, const std::function<QVariantList()>& valores,
                               const std::function<void()>& recomeca) {
    try {
        WaitCursor a;
        std::optional<QSqlRecord> rec = gBancoDados().first(sql, valores());
        if (!rec) {
            recomeca();
            rec = gBancoDados().first(sql, valores());
            // Nothing to browse: the wrap values stay in the key, and no row counts as read, as
            // after a look-up that finds nothing; what described the key before describes nothing.
            if (!rec) {
                lembraLeitura(std::nullopt);
                keyShownWithoutRow();
            }
        }
        if (rec) mostraRegistro(*rec);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    desabilitaManutencao();
    vaiParaChave();
}

void RegisterWindow::keyShownWithoutRow() {
    if (auto* d = qobject_cast<QLabel*>(controle(m_cfg.keyDescriptionLabel))) d->clear();
}

void RegisterWindow::navegaCom(const QString& sql, const QVariantList& scope, const QString& restart) {
    if (!m_key || LongRun::putOff(this, "navega", [=, this] { navegaCom(sql, scope, restart); })) return;
    setValor(kChave, normalizaChave(chave()));
    navegaPor(sql, [&] { return QVariantList(scope) << chave(); }, [&] { setValor(kChave, restart); });
}

void RegisterWindow::defineEscopo(const QVariantList& values) { m_cfg.scopeValues = values; }

QList<RegisterWindow::Guard> RegisterWindow::guardas() {
    QList<Guard> out;
    for (const Reference& r : std::as_const(m_cfg.references))
        out << referenceGuard(r, gSessao().gCodigoEmp, normalizaChave(chave()), m_cfg.deleteRefusedMessage);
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
    if (!LongRun::putOff(this, "grade", [this] { preencheGrade(); })) preencheGrade();
}

void RegisterWindow::preencheGrade() {
    if (!m_grid) return;
    WaitCursor a;
    try {
        fillRegisterGrid(m_grid, m_cfg.columns, gBancoDados().select(m_cfg.gridSql, parametrosGrade()), m_cfg.wrapRows,
                         m_cfg.stretchColumns, m_naturalWidth);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

void RegisterWindow::reparteSobra() {
    if (m_grid) shareSpareWidth(m_grid, m_cfg.stretchColumns, m_naturalWidth, m_cfg.wrapRows);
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

void RegisterWindow::linhaDaGrade(int row) {
    carregaLinhaGrade(row);
    // The cells may be older than the row read (another station changed it since the grid was
    // filled), even when the key names the row already read: the stored row on screen is read
    // and shown again, so the screen is the row as read.
    const QPushButton* alterar = botao(QStringLiteral("cmdAlterar"));
    if (!alterar || !alterar->isEnabled()) return;
    leLinhaNaTela();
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
            consultaCodigo(this, m_key, m_cfg.keyLookupTitle, m_cfg.keyLookupSql, m_cfg.keyLookupParams);
        else consultaF2(name.toUpper());
        return;
    }
    if (const int e = indiceElo(name); e >= 0) {
        const KeyField& k = m_cfg.keyChain.at(e);
        if (!k.lookupSql.isEmpty())
            consultaCodigo(this, qobject_cast<QLineEdit*>(fw), k.lookupTitle, k.lookupSql, k.lookupParams);
        else if (!consultaF2(name.toUpper()) && k.date)
            consultaCalendario(qobject_cast<QLineEdit*>(fw));
        return;
    }
    const int i = indiceCampo(name);
    if (i >= 0) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(fw);
        if (auto* c = qobject_cast<QComboBox*>(fw)) edit = c->lineEdit();
        if (edit && openFieldLookup(this, edit, m_fields.at(i))) return;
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
    // A control the window hands to this filter without the frame owning it has no target;
    // a window without a grid has no m_grid, one without a key no m_key: none may match.
    const bool isGrid = target && target == m_grid;
    const bool isKey = target && target == m_key;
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
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && target && !isGrid) {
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
        if (isKey) {
            if (!m_inKeyFocus) chaveRecebeFoco();
        } else if (const int e = indiceElo(name); e >= 0 && watched == target) {
            eloRecebeFoco(e);
        } else if (auto* b = qobject_cast<QPushButton*>(target)) {
            // A button without a hint leaves the line as it is.
            if (const QString dica = b->property("dica").toString(); !dica.isEmpty()) m_hint->setText(dica);
        } else if (isGrid) {
            m_hint->setText(m_cfg.gridHint);
        } else if (target && watched == target) {
            const int i = indiceCampo(name);
            if (i >= 0) recebeFoco(target, m_fields.at(i).hint);
        }
        break;
    case QEvent::FocusOut:
        if (auto* b = qobject_cast<QPushButton*>(target); b && b->property("dica").toString().isEmpty()) {
            // No hint of its own written, none to take away.
        } else if (qobject_cast<QPushButton*>(target) || isGrid) {
            if (!target->property("dicaFica").toBool()) m_hint->clear();
        } else if (const int e = indiceElo(name); e >= 0 && watched == target) {
            // A date link left with six digits takes its century, as a date field does: the
            // key read must be the key stored.
            if (m_cfg.keyChain.at(e).date) tidyOnLeave(Field{.kind = FieldKind::Date}, target);
            perdeFoco(target);
        } else if (target && watched == target) {
            if (const int i = indiceCampo(name); i >= 0) tidyOnLeave(m_fields.at(i), target);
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
    // Laid out wider than the work area, the window would be cut at its edge: the long
    // captions wrap, and the buttons take a second row, until it fits.
    QSize room = WindowHost::roomInWorkArea(this);
    if (!room.isValid()) room = screen()->availableGeometry().size();
    // Here, once the window has added its own buttons to the row.
    ordenaBotoes(this, m_cfg.buttonOrder);
    // The fields Tab reaches after the buttons, in their order, right after the last button.
    QWidget* lastButton = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (qobject_cast<QPushButton*>(w) && m_buttonsLayout->indexOf(w) >= 0) lastButton = w;
    for (const Field& f : std::as_const(m_fields))
        if (QWidget* w = controle(f.name); w && f.afterButtons && lastButton) {
            setTabOrder(lastButton, w);
            lastButton = w;
        }
    // The grid is the last stop of the tab chain, after the buttons a window adds to the row.
    if (m_grid) {
        QWidget* last = nullptr;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w != m_grid && !m_grid->isAncestorOf(w)) last = w;
        if (last) setTabOrder(last, m_grid);
    }
    breakButtonRow(room.width());
    // The buttons' row broken first: the captions wrap only where the fields are what makes the
    // window wider than the area.
    wrapCaptionsToFit(this, m_fieldsLayout, room);
    // Queued: the main window places the frame after showing it.
    QTimer::singleShot(0, this, [this] { WindowHost::fitFrame(this); });
    vaiParaChave();
}

void RegisterWindow::breakButtonRow(int room) {
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    if (!outer || outer->indexOf(m_buttonsLayout) < 0) return;
    const QMargins m = outer->contentsMargins();
    const int largura = room - m.left() - m.right();
    // The last buttons go, in their order, to a second row until the first fits.
    QList<QWidget*> segunda;
    while (m_buttonsLayout->minimumSize().width() > largura) {
        int i = m_buttonsLayout->count() - 1;
        while (i >= 0 && !m_buttonsLayout->itemAt(i)->widget()) --i;
        if (i <= 0) break;
        QWidget* b = m_buttonsLayout->itemAt(i)->widget();
        m_buttonsLayout->removeWidget(b);
        m_buttonsLayout->invalidate();
        segunda.prepend(b);
    }
    if (segunda.isEmpty()) return;
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QWidget* b : std::as_const(segunda)) linha->addWidget(b);
    outer->insertLayout(outer->indexOf(m_buttonsLayout) + 1, linha);
}

bool RegisterWindow::event(QEvent* event) {
    anotaAtivacao(this, event);
    // Descriptions filled by a read can widen the fields' columns: the frame grows with them
    // rather than let the fields overlap, and stays inside the work area.
    if (event->type() == QEvent::LayoutRequest && m_shown)
        QTimer::singleShot(0, this, [this] { WindowHost::fitFrame(this); });
    // Disabled while a sub-window is open: what this station had written by then is noted, so
    // that back, a row its own sub-window rewrote (an import replacing it) is told apart from
    // another station's change.
    if (event->type() == QEvent::EnabledChange && m_shown) vigiaSubJanela();
    return QWidget::event(event);
}

QString RegisterWindow::validaComDescricao(QLabel* destino, const QString& sql, const QVariantList& params,
                                           const QString& mensagemAusente) {
    return describeCode(destino, sql, params, mensagemAusente);
}

}  // namespace vexqz
