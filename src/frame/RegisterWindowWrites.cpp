// The register frame's writes: the row as read (frame/RowAsRead.h) through its life cycle,
// the checked insert, change and delete, and the writes of windows keeping several rows.
#include "frame/RegisterWindow.h"

#include <QScopedValueRollback>
#include <utility>

#include "common/Dates.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "common/WaitCursor.h"
#include "frame/FieldControls.h"
#include "frame/GridFill.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "run/LongRun.h"

namespace vexqz {

namespace {
// Thrown inside a write's transaction: the write did not go, and why.
struct RowChanged {
    RowAsRead::Outcome outcome;
};

// What a save of several rows that stopped says after its reason: the row it stopped at
// (none named: it stopped before the first) and that none of the rows was written.
QString nadaGravado(const QString& linha) {
    const QString nada = QStringLiteral("Nada foi gravado.");
    return linha.isEmpty() ? nada : QStringLiteral("Registro: %1. %2").arg(linha, nada);
}
}  // namespace


QVariant RegisterWindow::valorGravado(const Field& f) const {
    const bool text = f.kind == Kind::Text || f.kind == Kind::Masked || f.kind == Kind::Combo || f.kind == Kind::Check;
    // Text goes as shown (already padded by the pre-write pass); typed kinds convert.
    if (!text || f.storedAs) return fields::stored(f, valor(f.name));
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
    if (m_cfg.stamps.isEmpty()) return {};
    return stampValues(m_cfg.stamps, DataServidor().date(), gSessao().gMatricula);
}

QString RegisterWindow::erroFatal(const DatabaseError& error) {
    if (m_written && error.kind() == DbErrorKind::Lost)
        reportDatabaseError(this, error, {{}, {}, {}, Unexpected::GoesOn});
    else
        reportFatalError(error);
    return kRefusalTold;
}

void RegisterWindow::mostraRegistro(const QSqlRecord& record) {
    carregaRegistro(record);
    lembraLeitura(record);
}

void RegisterWindow::leLinhaNaTela() {
    if (LongRun::putOff(this, "linha", [this] { leLinhaNaTela(); })) return;
    try {
        if (const auto r = m_registro.table().read(gBancoDados(), linhaNaTela())) mostraRegistro(*r);
        else lembraLeitura(std::nullopt);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

void RegisterWindow::vigiaSubJanela() {
    m_vigia.enabledChanged({
        .widget = this,
        .read = &m_lido,
        .where = [this] { return m_lido.where(); },
        .showAgain =
            [this](const std::optional<QSqlRecord>& agora) {
                if (agora) {
                    mostraRegistro(*agora);
                    vaiParaAposChave();
                } else {
                    lembraLeitura(std::nullopt);
                    desabilitaManutencao();
                }
            },
        .failed = [this](const DatabaseError& e) { erroFatal(e); },
    });
}

RowAsRead::Where RegisterWindow::ondeLido(const QSqlRecord& record) {
    return RowAsRead::Where::of(m_cfg.table, m_registro.readKey(namedRow(chave()), record));
}

void RegisterWindow::lembraLeitura(const std::optional<QSqlRecord>& record) {
    if (record) m_lido.shown(*record, ondeLido(*record), chaveNaTela());
    else m_lido.clear();
    carregaDetalhes();
}

FlexGrid* RegisterWindow::gradeDetalhe(const QString& name) const { return qobject_cast<FlexGrid*>(controle(name)); }

void RegisterWindow::carregaDetalhes() {
    if (m_cfg.detailGrids.isEmpty() || LongRun::putOff(this, "detalhes", [this] { carregaDetalhes(); })) return;
    const QVariantList params = Table::valuesOf(m_registro.key(namedRow(chave())));
    try {
        for (const DetailGrid& d : std::as_const(m_cfg.detailGrids))
            fillDetailGrid(gradeDetalhe(d.name), d, m_lido.has(), params);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

void RegisterWindow::recarregaRegistro() {
    if (LongRun::putOff(this, "registro", [this] { recarregaRegistro(); })) return;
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

Table::Key RegisterWindow::linhaNaTela() {
    // A column of the table's key that the window writes (a period's first day) names the row too.
    Table::Values written;
    if (!m_registro.namingColumns().isEmpty()) written = valoresGravacao() + valoresCarimbo();
    return m_registro.changeKey(namedRow(chave()), written);
}

RowAsRead::Where RegisterWindow::ondeNaTela() { return RowAsRead::Where::of(m_cfg.table, linhaNaTela()); }

void RegisterWindow::confereLeitura() {
    Database& db = gBancoDados();
    if (!m_lido.has()) {
        // A row this window never read is written only where there is none: a row another
        // station added meanwhile is never written over unseen.
        if (const auto r = RowAsRead::absent(db, ondeNaTela()); r != RowAsRead::Outcome::Written)
            throw RowChanged{r};
        return;
    }
    // The columns this window writes are the ones it would put back; a window that names
    // none is compared on the whole row. Both values come from the same driver and column,
    // so they compare as read.
    QStringList colunas;
    for (const auto& par : valoresGravacao())
        if (m_lido.row()->contains(par.first)) colunas << par.first;
    if (colunas.isEmpty())
        for (int i = 0; i < m_lido.row()->count(); ++i) colunas << m_lido.row()->fieldName(i);
    if (const auto r = m_lido.check(db, m_lido.where(), chaveNaTela(), colunas, Table::Compare::AsRead);
        r != RowAsRead::Outcome::Written)
        throw RowChanged{r};
}

void RegisterWindow::guardaGravado() {
    // What this window wrote is what it now holds as read.
    const bool novo = !m_lido.has();
    const RowAsRead::Where onde = novo ? ondeNaTela() : m_lido.where();
    const auto r = m_lido.take(gBancoDados(), onde, chaveNaTela());
    // A row added under its own key (rowKey) is found again by that key, not by the fields on screen.
    if (novo && r && !m_cfg.rowKey.isEmpty()) m_lido.shown(*r, ondeLido(*r), chaveNaTela());
}

void RegisterWindow::contaLeitura(RowAsRead::Outcome resultado, const QString& complemento) {
    // A key on screen that is not the key read changed nothing stored: nothing to show again.
    // Else the fields and the row as read are shown again together, before the box that says
    // they were.
    if (resultado != RowAsRead::Outcome::OtherKey && resultado != RowAsRead::Outcome::NotRead) {
        recarregaRegistro();
        m_recarregado = true;
        if (m_lido.has()) vaiParaAposChave();
    }
    WaitCursor::Pause pause;
    QString texto = resultado == RowAsRead::Outcome::Present && !m_cfg.duplicateMessage.isEmpty()
                        ? m_cfg.duplicateMessage
                        : RowAsRead::message(resultado);
    if (!complemento.isEmpty()) texto += QStringLiteral("\n\n") + complemento;
    DialogService::instance().message(this, texto, MsgIcon::Warning);
}

void RegisterWindow::vaiParaAposChave() {
    for (const Field& f : std::as_const(m_fields)) {
        QWidget* w = f.readOnly || f.keyPart ? nullptr : controle(f.name);
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}

bool RegisterWindow::executaGravacao(const std::function<void()>& body, const QString& lockedMessage) {
    m_recarregado = false;
    try {
        gBancoDados().transaction([&] {
            confereLeitura();
            body();
            guardaGravado();
        });
        return true;
    } catch (const RowChanged& c) {
        contaLeitura(c.outcome);
        return false;
    } catch (const DatabaseError& e) {
        // A key another station stored since this window checked it is told; the window stays.
        reportDatabaseError(this, e,
                            {lockedMessage, {}, m_cfg.duplicateMessage.isEmpty() ? kMsgRegistroJaCadastrado
                                                                                 : m_cfg.duplicateMessage});
        return false;
    }
}

bool RegisterWindow::checkBeforeWriting() {
    bool ok = false;
    return runReportingErrors(this, [&] { ok = validacaoPreGravacao(); }) && ok;
}

void RegisterWindow::writeRows(const std::function<bool()>& write, bool validate) {
    habilitaLimparFim(false);
    if (validate && !checkBeforeWriting()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    {
        WaitCursor a;
        ok = write();
    }
    const QScopedValueRollback<bool> gravou(m_written, ok);
    habilitaLimparFim(true);
    limpar();
    if (ok) emit gravado();
}

bool RegisterWindow::writeEachRow(const QList<RowSlot>& rows, const std::function<void()>& write) {
    m_recarregado = false;
    // The rows are saved together or not at all: one transaction, each row checked against
    // its own row as read. The first row found changed, held or refused rolls back what went
    // before, and the user is told once, of that row.
    QString linha;
    try {
        gBancoDados().transaction([&] {
            for (const RowSlot& row : rows) {
                linha = row.label;
                row.name();
                lembraLeitura(row.read);
                confereLeitura();
                write();
                guardaGravado();
            }
        });
        return true;
    } catch (const RowChanged& c) {
        contaLeitura(c.outcome, nadaGravado(linha));
    } catch (const DatabaseError& e) {
        // Nothing was written, so even an unexpected error leaves the program going on.
        const QString nada = QStringLiteral("\n\n") + nadaGravado(linha);
        const QString duplicada =
            m_cfg.duplicateMessage.isEmpty() ? kMsgRegistroJaCadastrado : m_cfg.duplicateMessage;
        reportDatabaseError(this, e, {kMsgRegistroBloqueado + nada, {}, duplicada + nada, Unexpected::GoesOn},
                            nadaGravado(linha));
    }
    return false;
}

void RegisterWindow::tomaLeitura() {
    try {
        lembraLeitura(leRegistro(chave()));
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

void RegisterWindow::executaInclusao() {
    m_registro.insert(gBancoDados(), namedRow(chave()), valoresGravacao() + valoresCarimbo());
}

void RegisterWindow::executaAlteracao() {
    // A change that matches no row wrote nothing: told, never taken for success.
    if (m_registro.change(gBancoDados(), namedRow(chave()), valoresGravacao() + valoresCarimbo()) == 0)
        throw RowChanged{RowAsRead::Outcome::Missing};
}

void RegisterWindow::aposGravacao(bool inclusao) {
    if (!m_cfg.focusStaysAfterWrite && (inclusao || !m_cfg.focusStaysAfterChange)) {
        vaiParaChave();
        return;
    }
    desabilitaManutencao();
    carregaGrade();
}

void RegisterWindow::incluir() { saveRow(true); }
void RegisterWindow::alterar() { saveRow(false); }

void RegisterWindow::saveRow(bool inclusao) {
    m_inclusao = inclusao;
    habilitaLimparFim(false);
    if (!checkBeforeWriting()) {
        habilitaLimparFim(true);
        return;
    }
    desabilitaManutencao();
    bool ok = false;
    if (!inclusao && !m_lido.has()) {
        // A change writes over a row this window read, never over one it did not.
        contaLeitura(RowAsRead::Outcome::NotRead);
    } else {
        WaitCursor a;
        if (inclusao) m_lido.clear();  // an insert puts back nothing read
        ok = executaGravacao([&] {
            if (inclusao) executaInclusao();
            else executaAlteracao();
            depoisGravarNaTransacao(inclusao);
        });
    }
    const QScopedValueRollback<bool> gravou(m_written, ok);
    if (inclusao) aposGravacao(true);
    habilitaLimparFim(true);
    // After a reload the fresh row stays on show, ready to be changed again.
    if (!inclusao && !m_recarregado) aposGravacao();
    if (ok) {
        emit gravado();
        depoisGravar(inclusao);
    }
}

// The frame's delete has found the row as read under its lock before this runs (excluir), so a
// row gone is told there; a window replacing its rows deletes through this too, rows or none.
void RegisterWindow::executaExclusao() { m_registro.table().remove(gBancoDados(), linhaNaTela()); }

bool RegisterWindow::linhaAindaLa() {
    return (m_lido.has() ? m_lido.where() : ondeNaTela()).read(gBancoDados()).has_value();
}

bool RegisterWindow::excluiLido(const std::function<int()>& remove) {
    m_recarregado = false;
    try {
        gBancoDados().transaction([&] {
            // Like a change, a delete takes only the row this window read, as it read it:
            // another station's change is never deleted unseen. A row named on screen
            // without a reading (host data shown as it is) must at least be there.
            if (m_lido.has()) confereLeitura();
            else if (!m_registro.table().read(gBancoDados(), linhaNaTela()))
                throw RowChanged{RowAsRead::Outcome::Missing};
            if (remove() == 0) throw RowChanged{RowAsRead::Outcome::Missing};
        });
    } catch (const RowChanged& c) {
        contaLeitura(c.outcome);
        return false;
    }
    m_lido.clear();
    return true;
}

void RegisterWindow::excluir() {
    desabilitaManutencao();
    habilitaLimparFim(false);
    bool ok = false;
    bool recusado = false;
    {
        WaitCursor a;
        try {
            if (const QString recusa = firstRefusal(gBancoDados(), guardas()); !recusa.isEmpty()) {
                WaitCursor::Pause pause;
                DialogService::instance().message(this, recusa, MsgIcon::Warning);
                recusado = true;
            } else {
                // The row was found under its lock just before; the statements, whatever they
                // name, must have taken it: a delete that left the row read touched none.
                ok = excluiLido([this] {
                    executaExclusao();
                    return linhaAindaLa() ? 0 : 1;
                });
            }
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, {m_cfg.deleteLockedMessage, m_cfg.deleteRefusedMessage, {}});
        }
    }
    habilitaLimparFim(true);
    const QScopedValueRollback<bool> gravou(m_written, ok);
    // A row another station changed stays on show as it now stands.
    if (!m_recarregado) {
        if ((ok && m_cfg.clearAfterDelete) || (recusado && m_cfg.clearAfterRefusal)) limpar();
        else aposGravacao();
    }
    if (ok) emit gravado();
}

}  // namespace vexqz
