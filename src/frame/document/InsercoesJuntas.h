#pragma once
// The rows a unit of documents inserts, gathered while its documents are written and inserted
// one statement a table, after the documents it replaces are removed one statement a document
// table: the server plans each statement again, and a unit of a few dozen documents made
// several a document. A statement refused fails the unit, which is taken again one document at
// a time (ImportacaoDocumentos::gravaAdiante), each row then inserted on its own.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "frame/Table.h"
#include "platform/ReplaceInGroups.h"

namespace vexqz {

class Database;
class DocumentTable;

class InsercoesJuntas {
public:
    // Runs corpos with the rows they insert gathered, then inserts them, in the tables' order.
    void junta(Database& db, const std::function<void()>& corpos);
    // Whether the rows are gathered now: a unit of documents is being written.
    bool juntando() const { return m_ativo; }
    // Gathers the removal of the document under the key with its details' rows, while
    // juntando: a unit's removals go one statement a document table, before its inserts.
    void retira(const DocumentTable& tabela, const QVariantList& chave);
    // Gathers a row, while juntando.
    void acrescenta(const QString& tabela, const Table::Values& linha);
    // Gathers the row of a document's table, key and values as DocumentTable::insert takes them.
    void acrescenta(const DocumentTable& tabela, const QVariantList& chave, const QVariantList& valores);

private:
    struct Tabela {
        QString nome;
        QStringList colunas;
        QList<QVariantList> linhas = {};
    };
    Tabela& de(const QString& tabela, const QStringList& colunas);
    static QString nomeDaForma(const QString& tabela, const QStringList& colunas);

    struct Retiradas {
        const DocumentTable* tabela;
        QList<QVariantList> chaves = {};
    };
    bool m_ativo = false;
    std::vector<Retiradas> m_retiradas;
    std::vector<Tabela> m_tabelas;
    // On a server, the column types of the tables earlier units inserted into (read at the
    // start of a unit, before any of its statements waits for its answer), by table and columns:
    // a table's rows then go as one array a column, which the server plans as one value each.
    QHash<QString, ReplacedShape> m_formas;
    std::vector<std::pair<QString, QStringList>> m_aDescrever;
    // On a server, per table described: the rows its statistics counted and the rows written
    // since (as described, then each unit's inserts), and its primary key. A unit first has the
    // server gather again the statistics of the key of a table grown to four times what they
    // counted: it plans the unit's statements by them, and a plan made for a table a fraction of
    // its size walks it whole (a delete by a list of keys read every stored note of the
    // participant), while the server's own gathering comes up to a minute later, after a run.
    struct Crescimento {
        double contadas = 0, escritas = 0;
        QStringList chave = {};
    };
    QHash<QString, Crescimento> m_crescimento;
    static constexpr double kMenorCrescimento = 1000;  // rows, below which no plan goes far wrong
    void reanalisa(Database& db);
};

}  // namespace vexqz
