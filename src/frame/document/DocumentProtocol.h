#pragma once
// What every document register does around its table: open a detail window over the
// document window, delete a selection in batch, and import documents one by one, replacing
// each by its key.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

#include "frame/document/DocumentTable.h"

class QWidget;

namespace vexqz {

// Detail protocol: the document window (and its menu entry) is disabled while detail is open;
// however detail ends (button, close box, error) the document window is enabled again and
// aoVoltar runs (the document re-checks its key and refills its grids). Shows detail as a
// child of the main window and answers it.
QWidget* abreDetalheDocumento(QWidget* documento, QWidget* detalhe, std::function<void()> aoVoltar);

// Batch delete over a document table: the documents selected by where (over the table) are
// counted, nothing selected gives nadaMensagem, else the count is asked about; confirmed, the
// key list is read first and each document deleted with its details in its own transaction.
struct ExclusaoLote {
    QString where;
    QVariantList params;
    QString nadaMensagem = QStringLiteral("Não existem registros a excluir para os parâmetros informados");
    QString pergunta = QStringLiteral(" registros selecionados.\nConfirma a exclusão? ");  // after the count
    QString tituloPergunta = QStringLiteral("ATENÇÃO!!!");
    // When given, only the selected documents whose key (in key order) it accepts are counted
    // and deleted: a condition SQL cannot say portably (numbers stored as text compared by value).
    std::function<bool(const QVariantList& chave)> aceita = nullptr;
};
struct ResultadoExclusaoLote {
    int selecionados = 0;
    int excluidos = 0;
    bool confirmada = false;
};
// Database errors are thrown to the caller (the documents already deleted stay deleted).
ResultadoExclusaoLote excluiEmLote(QWidget* janela, Database& db, const DocumentTable& tabela,
                                   const ExclusaoLote& exclusao);

// One import run (host tables or files): each document is written in one transaction that
// replaces the one stored under its key. A failed document is reported and the run goes on; a
// record held by another station stops the run with one message.
class ImportacaoDocumentos {
public:
    enum class Desfecho { Gravado, Falhou, Interrompido };

    explicit ImportacaoDocumentos(QWidget* janela = nullptr) : m_janela(janela) {}

    // Runs body in one transaction (joining none: each document is its own). A write's lock
    // shows the locked-record message once and stops the run; any other database error (a
    // read's lock too) is handed to falha (with the stage reached: true once the old document
    // was deleted) and the run goes on.
    // A lost connection stops the run and is thrown to the host run, which tells it.
    Desfecho grava(const std::function<void(bool& excluiu)>& body,
                   const std::function<void(const DatabaseError&, bool excluiu)>& falha);
    bool interrompida() const { return m_interrompida; }

    // A document of a host run that no later look-up of the run reads back. Documents are
    // gathered and written kPorUnidade to a transaction (a unit of the run's batch); on
    // PostgreSQL their statements are sent ahead together: one round trip for them all instead
    // of one each. On SQLite the unit spares the commit of each document, which wrote the pages
    // its rows share with the others' again (the write lock is held for the unit, a few
    // milliseconds). gravado runs for each document once its unit is written (where the caller
    // counts it, WriteBatch::countWritten); a unit that fails, or whose batch is refused at its
    // commit, is taken again one document at a time, so a refused document fails alone, handed
    // to falha, and the others are stored.
    // On PostgreSQL outside a write batch a unit is sent whole and not waited for: the server
    // writes it while the run reads and checks the next documents, and its answer is read (its
    // gravado or falha told) before the next unit goes, or by conclui.
    // A write's lock stops the run as grava does; a lost connection is thrown from here or conclui.
    // body, gravado and falha run later: they keep copies of what they use.
    void gravaAdiante(std::function<void()> body, std::function<void()> gravado,
                      std::function<void(const DatabaseError&)> falha);
    // Writes the documents gathered and reads the answer of those sent; called inside the run,
    // before its host read ends.
    void conclui();
    // The run stops on a lost connection: the unit sent whose answer came, before the loss or
    // with it, is told as written or not; one whose answer never came is not told (whether it
    // was written is unknown).
    void concluiPerdida();
    // How the bodies of a unit of documents written together on PostgreSQL run (never a document
    // taken again alone): a run that gathers their rows writes them there, once corpos ran.
    // None, or another backend: as they are.
    void juntaUnidade(std::function<void(const std::function<void()>& corpos)> unidade) {
        m_unidade = std::move(unidade);
    }
    static constexpr int kPorUnidade = 25;

private:
    struct Adiado {
        std::function<void()> body, gravado;
        std::function<void(const DatabaseError&)> falha;
    };
    void gravaUm(const Adiado& d);
    // Writes the documents gathered: sent whole when it can be, else waited for.
    void envia();
    // Tells how the unit sent came out: each written, or each taken again alone.
    void recebe();
    // Writes each document alone, until the run is stopped.
    void gravaCadaUm(const std::vector<Adiado>& adiados);

    QWidget* m_janela;
    bool m_interrompida = false;
    std::vector<Adiado> m_adiados;
    std::vector<Adiado> m_enviados;  // the unit sent whole, its answer not told yet
    std::function<void(const std::function<void()>&)> m_unidade;
};

}  // namespace vexqz
