#include "frame/document/DocumentProtocol.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QSqlQuery>
#include <QWidget>

#include "run/LongRun.h"
#include "platform/DialogService.h"
#include "platform/WriteBatch.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {

// Gives the document window back once, on the detail's close or, failing that, its destruction.
class RetornoDetalhe : public QObject {
public:
    RetornoDetalhe(QWidget* documento, QWidget* detalhe, std::function<void()> aoVoltar)
        : QObject(detalhe), m_documento(documento), m_aoVoltar(std::move(aoVoltar)) {
        detalhe->installEventFilter(this);
    }
    ~RetornoDetalhe() override { volta(); }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::Close) volta();
        return QObject::eventFilter(obj, ev);
    }

private:
    void volta() {
        if (m_voltou) return;
        m_voltou = true;
        if (!m_documento) return;
        WindowHost::setEntryEnabled(m_documento, true);
        if (m_aoVoltar) m_aoVoltar();
    }
    QPointer<QWidget> m_documento;
    std::function<void()> m_aoVoltar;
    bool m_voltou = false;
};

}  // namespace

QWidget* abreDetalheDocumento(QWidget* documento, QWidget* detalhe, std::function<void()> aoVoltar) {
    WindowHost::setEntryEnabled(documento, false);
    detalhe->setAttribute(Qt::WA_DeleteOnClose);
    new RetornoDetalhe(documento, detalhe, std::move(aoVoltar));
    WindowHost::showChild(detalhe);
    WindowHost::arrange(detalhe);
    return detalhe;
}

ResultadoExclusaoLote excluiEmLote(QWidget* janela, Database& db, const DocumentTable& tabela,
                                   const ExclusaoLote& exclusao) {
    ResultadoExclusaoLote r;
    const QString tab = tabela.config().table;
    QStringList colunas;
    for (const DocumentTable::Column& c : tabela.config().key) colunas << c.name;
    // The keys of the selection, in key order (read before anything is deleted).
    auto leChaves = [&] {
        QList<QVariantList> chaves;
        QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                    .arg(colunas.join(QStringLiteral(", ")), tab, exclusao.where),
                                exclusao.params);
        while (q.next()) {
            QVariantList k;
            for (int i = 0; i < colunas.size(); ++i) k << q.value(i);
            if (!exclusao.aceita || exclusao.aceita(k)) chaves << k;
        }
        return chaves;
    };
    QList<QVariantList> chaves;
    if (exclusao.aceita) {
        chaves = leChaves();
        r.selecionados = int(chaves.size());
    } else {
        r.selecionados =
            db.scalar(QStringLiteral("SELECT COUNT(*) AS REGISTROS FROM %1 WHERE %2").arg(tab, exclusao.where),
                      exclusao.params)
                .toInt();
    }
    if (r.selecionados <= 0) {
        DialogService::instance().message(janela, exclusao.nadaMensagem, MsgIcon::Warning);
        return r;
    }
    QApplication::restoreOverrideCursor();
    const MsgAnswer resposta = DialogService::instance().message(
        janela, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.selecionados) + exclusao.pergunta,
        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No, exclusao.tituloPergunta);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (resposta != MsgAnswer::Yes) return r;
    r.confirmada = true;
    // The whole list first, then one transaction per document with all its details.
    if (!exclusao.aceita) chaves = leChaves();
    for (const QVariantList& k : chaves) r.excluidos += tabela.removeWithDetails(db, k);
    return r;
}

ImportacaoDocumentos::Desfecho ImportacaoDocumentos::grava(
    const std::function<void(bool& excluiu)>& body, const std::function<void(const DatabaseError&, bool)>& falha) {
    recebe();
    if (m_interrompida) return Desfecho::Interrompido;
    bool excluiu = false;
    try {
        gBancoDados().transaction([&] { body(excluiu); });
        return Desfecho::Gravado;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) {
            // The run that reads the rows tells it once, with what is stored.
            m_interrompida = true;
            throw;
        }
        if (isWriteLock(e)) {
            // Every following document would meet the same lock: one message, and the run ends.
            m_interrompida = true;
            DialogService::instance().message(m_janela, kMsgRegistroBloqueado, MsgIcon::Warning);
            return Desfecho::Interrompido;
        }
        if (falha) falha(e, excluiu);
        return Desfecho::Falhou;
    }
}

void ImportacaoDocumentos::gravaUm(const Adiado& d) {
    const Desfecho desfecho = grava([&](bool&) { d.body(); }, [&](const DatabaseError& e, bool) { d.falha(e); });
    if (desfecho == Desfecho::Gravado) d.gravado();
}

void ImportacaoDocumentos::gravaAdiante(std::function<void()> body, std::function<void()> gravado,
                                        std::function<void(const DatabaseError&)> falha) {
    if (m_interrompida) return;
    // Each document is a step of the run storing it.
    LongRun::pulse();
    m_adiados.push_back({std::move(body), std::move(gravado), std::move(falha)});
    if (int(m_adiados.size()) >= kPorUnidade) envia();
}

void ImportacaoDocumentos::conclui() {
    envia();
    recebe();
}

void ImportacaoDocumentos::concluiPerdida() {
    m_adiados.clear();
    // The loss may have reached the run elsewhere first (a read on a connection of its own)
    // while the unit sent had committed and its answer waited on the connection: read now, it
    // is told as stored. One whose answer never came stays untold.
    try {
        recebe();
    } catch (const DatabaseError&) {
        // Lost already: the run tells it once.
    }
    m_enviados.clear();
}

void ImportacaoDocumentos::recebe() {
    if (m_enviados.empty()) return;
    const std::vector<Adiado> enviados = std::exchange(m_enviados, {});
    const std::optional<DatabaseError> e = gBancoDados().answerOfSentTransaction();
    if (!e) {
        for (const Adiado& d : enviados) d.gravado();
        return;
    }
    if (e->kind() == DbErrorKind::Lost) {
        m_interrompida = true;
        throw *e;
    }
    // As when a unit waited for fails: each taken again alone.
    gravaCadaUm(enviados);
}

void ImportacaoDocumentos::envia() {
    recebe();
    std::vector<Adiado> adiados = std::exchange(m_adiados, {});
    if (adiados.empty() || m_interrompida) return;
    try {
        const auto unidade = [&] {
            const auto corpos = [&] {
                for (const Adiado& d : adiados) d.body();
            };
            // Elsewhere every statement is a call into the database file: gathered rows would
            // save nothing, and the bodies write as they are.
            if (m_unidade && gBancoDados().backend() == Backend::PostgreSQL)
                m_unidade(corpos);
            else
                corpos();
        };
        if (gBancoDados().sendTransaction(unidade)) {
            m_enviados = std::move(adiados);
            return;
        }
        gBancoDados().transaction(unidade);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) {
            m_interrompida = true;
            throw;
        }
        // Which document failed is not told apart from the others sent with it: each is
        // taken again alone, as it would have been written.
        gravaCadaUm(adiados);
        return;
    }
    for (const Adiado& d : adiados) d.gravado();
    // So too when the unit's batch is refused at its commit.
    WriteBatch::writeAgain(gBancoDados(), [this, adiados = std::move(adiados)] { gravaCadaUm(adiados); });
}

void ImportacaoDocumentos::gravaCadaUm(const std::vector<Adiado>& adiados) {
    for (const Adiado& d : adiados) {
        if (m_interrompida) break;
        gravaUm(d);
    }
}

}  // namespace vexqz
