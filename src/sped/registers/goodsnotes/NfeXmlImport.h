#pragma once
// The NF-e XML import run: every *.xml entry of a folder (any case of the extension) is read,
// checked, written as a goods note with its lines and process references, and moved into the
// run's "ok" or "erro" folder; an entry that is no file (a folder, a FIFO, a device, a link to
// nothing) is rejected with its reason, never opened to wait or read without end. Every step is told to the occurrence list and, while printing is
// asked for, to the report.
//
// The folder is listed once at the start of the run, so a file that cannot be moved is reported
// and left where it is, never taken again. A file is told and moved by its name in upper case;
// a rename never overwrites, so of two names that differ only in case the second meets the
// first in the run's folder, and is told as not moved and left where it is.
//
// Another station may import the same folder at once: a file it took away before this run read
// it, or before this run moved it, is told once as taken by another station, never as this
// run's own (neither rejected nor imported, nor moved): the move is the claim, and the station
// whose move succeeds tells how the file ended. A note both stored is the same note stored
// again under its key, never two.
//
// The notes go to the database a unit of several files at a time (the host imports' road,
// ImportacaoDocumentos::gravaAdiante): a file's end (its note written or refused, the file
// moved) is told once its unit is written, and every line of the list and the report comes in
// the order a run writing each note at once gives.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "files/ArquivoSaida.h"
#include "frame/document/DocumentProtocol.h"
#include "frame/document/InsercoesJuntas.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"
#include "sped/registers/goodsnotes/NfeXmlReader.h"

class QWidget;

namespace vexqz {

class NfeImportReport;

struct ResultadoImportacaoNfe {
    bool executada = false;  // false when the folder had nothing to process
    int arquivos = 0, importados = 0, rejeitados = 0, naoGravados = 0, naoMovidos = 0;
    // Files another station took from the folder while this run had them listed: told once as
    // such, in no other count (that station tells how each ended).
    int levados = 0;
    QStringList falhas;  // the notes the database refused, with the cause: told once at the end
    // A record held by another station or a lost connection stopped the run (told once).
    bool interrompida = false;
    // Whether the run ended any file (stored, rejected or not stored): one stopped before it
    // did has nothing to report.
    bool terminouArquivos() const { return importados + rejeitados + naoGravados > 0; }
};

class ImportacaoNfeXml {
public:
    enum class Desfecho { Importado, Rejeitado, NaoGravado, Levado };

    explicit ImportacaoNfeXml(QWidget* janela = nullptr) : m_janela(janela) {}

    // "Só NF com duplicata": a note without an instalment block is rejected.
    bool soComDuplicata = true;
    // Receives every line of the occurrence list (the text followed by ".").
    std::function<void(const QString&)> ocorrencia;
    // The report of the run, and whether entries go to it (read at every entry).
    NfeImportReport* relatorio = nullptr;
    std::function<bool()> imprimindo;
    // The run's advance, as each file is taken and as each ends: the file under way in texto,
    // the files ended in etapa, the files of the run in etapas.
    std::function<void(const Progresso&)> aoProgredir;

    // The first file taken whose end is not told yet (the one the files ended wait for: a unit
    // of notes under way may have taken those after it already); empty when none.
    QString arquivoEmCurso() const { return m_arquivos.empty() ? QString() : m_arquivos.front().nome; }

    // Runs over the folder. The time stamp names the run's folders (ok/erro + YYYYMMDDhhmm);
    // an invalid one takes the server's date and time.
    ResultadoImportacaoNfe executa(const QString& pasta, const QDateTime& quando = {});
    QString pastaOk() const { return m_pastaOk; }
    QString pastaErro() const { return m_pastaErro; }

    // The *.xml entries of a folder (any case), files or not, in name order.
    static QStringList arquivosXml(const QString& pasta);
    // A decimal of the layout ("1234.56"); nothing when the text is no such number.
    static std::optional<Valor> numeroXml(const QString& texto);

private:
    struct Contexto;
    // A line of the list with its report entry (whether it goes to the report decided as it is said).
    struct Mensagem {
        QString lista, tipo, relatorioTexto;
        bool relatorio = false;
        bool veredito = false;  // how the file ended (imported, rejected, not stored)
    };
    // A file taken whose end is not told yet: its lines so far, and how it ended once known.
    struct Arquivo {
        QString nome, caminho;
        QList<Mensagem> mensagens = {};
        std::optional<Desfecho> desfecho = {};
    };
    // Reads, checks and writes one file (without moving it); nothing when its note goes with
    // the unit under way, which tells how it ended.
    std::optional<Desfecho> importaArquivo(const QString& caminho, const QString& nome);
    void importaArquivos(const QString& pasta, const QStringList& arquivos, ResultadoImportacaoNfe& r);
    // A line of the file under way (kept with it while files before it wait for their unit).
    void mensagem(const QString& lista, const QString& tipo = QStringLiteral("Mensagem"),
                  const QString& relatorioTexto = {});
    void diz(const Mensagem& m);
    void diz(const Arquivo& a);
    Arquivo* arquivo(qint64 numero);
    // Ends, in order, the files whose end is known: counted, moved, their lines told.
    void despacha(ResultadoImportacaoNfe& r);
    // The run stops: the first file not ended is told as the one under way, those after it as
    // never taken (they stay in the folder).
    void larga(ResultadoImportacaoNfe& r);
    void progride(const QString& texto);
    // The host's rows of the note (sale header, its operation's purpose, its lines' codes) in one read.
    void leHost(Contexto& c);
    // The note's identification (key, number, series, dates, emitter's CNPJ) as its document tells it.
    static void identifica(Contexto& c);
    // On a server, the host's rows of the notes of the files ahead (up to a unit's worth, those of
    // c's unit), read with c's in one statement: a read a file waited for the server as often,
    // and the server planned it as often. The files read for it keep their documents (m_lidos).
    void leHostAdiante(const Contexto& c, const QString& numeroHost);
    // The host's rows read ahead for a note, by its unit and key (nothing of a read that failed:
    // each note then reads its own).
    struct HostLido {
        std::optional<std::pair<QString, QString>> venda, situacao;
        QString numeroHost;  // the host note whose lines came (empty: none asked)
        QHash<QString, QString> naturezas;
    };
    Desfecho rejeita(const QString& lista, const QString& relatorioTexto);
    QString unidadeDoEmissor(const QString& cnpj);
    QString participante(Contexto& c);
    QString situacao(const Contexto& c);
    QString movimentoFisico(const QString& unidade, const QString& cfop);
    QString naturezaOperacao(Contexto& c, int linha, const QString& cfop);
    void gravaNotaXml(const NotaMercadoria& nota, const QString& numero);

    QWidget* m_janela;
    ImportacaoDocumentos m_importacao{m_janela};
    QStringList m_falhas;  // of the run under way
    QString m_pastaOk, m_pastaErro;
    // Look-ups of one run, of registers the run itself does not change (items it creates are added).
    QHash<QString, QList<QPair<QString, QString>>> m_codigosFiscais;  // per unit: (CFOP, stock flag)
    QHash<QString, QString> m_unidades;                                // emitter CNPJ -> unit
    QHash<QString, QString> m_contas;                                  // unit + item -> account
    QHash<QString, QString> m_numerosHost;                             // unit + issue date -> host number
    QSet<QString> m_itensCadastrados;
    // Participants found (a run never creates one), by what found them.
    QHash<QString, QString> m_participantes;
    // Natures of operation known registered: committed, and as the unit being written leaves them.
    QSet<QString> m_naturezas, m_naturezasUnidade;
    InsercoesJuntas m_juntas;
    // The files of the run and the place of the first not taken yet; the documents of files
    // ahead read for their host rows, by path; those rows, by unit and key.
    QString m_pasta;
    QStringList m_lista;
    qsizetype m_seguinte = 0;
    QHash<QString, NfeDocumentoXml> m_lidos;
    QHash<QString, HostLido> m_hostAdiante;
    std::deque<Arquivo> m_arquivos;  // taken and not ended, in order
    qint64 m_primeiro = 0;           // the number of m_arquivos' first (files are numbered as taken)
    int m_total = 0, m_terminados = 0;
};

}  // namespace vexqz
