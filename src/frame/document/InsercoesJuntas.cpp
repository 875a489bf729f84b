/*
 * Gathers the deletes and inserts that a unit of document bodies asks for and writes them together
 * once the bodies have run. While junta runs corpos, retira and acrescenta only add to lists,
 * grouped by table and column list. Afterwards the deletes go first and the inserts follow, a
 * group to a statement where possible. On PostgreSQL a table and column list met for the first
 * time is described at the start of the next unit, and from then on takes a faster road.
 */
#include "frame/document/InsercoesJuntas.h"

#include <algorithm>
#include <utility>

#include "frame/document/DocumentTable.h"
#include "platform/Database.h"
#include "platform/StatementReuse.h"

namespace vexqz {

using namespace Qt::StringLiterals;

// Column order is part of the name: T(A,B) and T(B,A) are two shapes, as their rows bind values in
// different orders.
QString InsercoesJuntas::nomeDaForma(const QString& tabela, const QStringList& colunas) {
    return tabela + u'(' + colunas.join(u',') + u')';
}

void InsercoesJuntas::junta(Database& db, const std::function<void()>& corpos) {
    // The list is emptied before describing, so a shape lost to an error here is simply queued
    // again when next met. Growth is kept per table: a second shape of the same table must not
    // reset its counts.
    for (const auto& [tabela, colunas] : std::exchange(m_aDescrever, {})) {
        const ReplacedShape forma = describeReplaced(db, tabela, {}, colunas);
        m_formas.insert(nomeDaForma(tabela, colunas), forma);
        if (!m_crescimento.contains(tabela))
            m_crescimento.insert(tabela, {forma.rowsInStatistics, forma.rowsChangedSince, forma.primaryKey});
    }
    // Comes before anything of the unit is sent, and needs the caller's transaction open for its
    // SET LOCAL.
    reanalisa(db);
    m_tabelas.clear();
    m_retiradas.clear();
    m_ativo = true;
    try {
        corpos();
    } catch (...) {
        // A body that throws drops all that was gathered, so no part of a broken unit is sent or
        // left over for the next one.
        m_ativo = false;
        m_tabelas.clear();
        m_retiradas.clear();
        throw;
    }
    m_ativo = false;
    // Deletes must precede the inserts: a document being replaced has the same key in both, and
    // the other order would delete its new rows. If the joint delete is refused, the documents are
    // removed one by one.
    for (const Retiradas& r : std::exchange(m_retiradas, {}))
        if (!r.tabela->removeAllWithDetailsAhead(db, r.chaves))
            for (const QVariantList& chave : r.chaves) r.tabela->removeWithDetails(db, chave);
    // Groups go out in the order their first row was added, so a header added before its items is
    // written before them.
    for (const Tabela& t : std::exchange(m_tabelas, {})) {
        const QString forma = nomeDaForma(t.nome, t.colunas);
        const auto conhecida = m_formas.constFind(forma);
        if (conhecida == m_formas.cend()) {
            // Other backends never queue a shape here, so they stay with the plain INSERT below.
            if (db.backend() == Backend::PostgreSQL &&
                std::none_of(m_aDescrever.cbegin(), m_aDescrever.cend(), [&](const auto& d) {
                    return d.first == t.nome && d.second == t.colunas;
                }))
                m_aDescrever.emplace_back(t.nome, t.colunas);
        } else {
            // Rows count towards growth even when sendInsertedAhead refuses them, since the plain
            // INSERT then writes them.
            if (const auto c = m_crescimento.find(t.nome); c != m_crescimento.end()) c->escritas += double(t.linhas.size());
            if (sendInsertedAhead(db, *conhecida, t.linhas)) continue;
        }
        const QString linha = u'(' + QStringList(t.colunas.size(), QStringLiteral("?")).join(u", ") + u')';
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(t.nome, t.colunas.join(u", "), QStringList(t.linhas.size(), linha).join(u", "));
        QVariantList valores;
        for (const QVariantList& l : t.linhas) valores += l;
        // Told to the watches row by row, by column: the values travel pooled.
        const auto escritas = [&] { return WrittenRows::rows(t.nome, t.colunas, t.linhas); };
        if (!sendAhead(db, sql, valores, escritas)) db.execute(sql, valores, escritas);
    }
}

void InsercoesJuntas::reanalisa(Database& db) {
    for (auto c = m_crescimento.begin(); c != m_crescimento.end(); ++c) {
        // With contadas at 1000 and kMenorCrescimento no higher, 3000 rows written are not enough
        // and 3001 are. contadas then becomes 4001 and the next round needs more than 12003, so
        // the gatherings grow rarer as the table grows.
        if (c->escritas <= 3 * std::max(kMenorCrescimento, c->contadas)) continue;
        c->contadas += c->escritas;
        c->escritas = 0;
        // Inside the unit, before its statements: the server plans them with what it gathers.
        // The key's columns only, from a sample of some thousands of rows: the other columns'
        // figures and the server's usual sample of tens of thousands cost most of it, for the
        // table's size and its keys' spread that the road's plans read. The server's own
        // gathering, a minute later, takes the usual sample again.
        db.execute(u"SET LOCAL default_statistics_target = 10; ANALYZE "_s + c.key() +
                   (c->chave.isEmpty() ? QString() : u" ("_s + c->chave.join(u", "_s) + u')'));
    }
}

// Callers use the reference at once, because a later call may insert another group and move the
// entries.
InsercoesJuntas::Tabela& InsercoesJuntas::de(const QString& tabela, const QStringList& colunas) {
    auto it = std::find_if(m_tabelas.begin(), m_tabelas.end(),
                           [&](const Tabela& t) { return t.nome == tabela && t.colunas == colunas; });
    if (it == m_tabelas.end()) it = m_tabelas.insert(m_tabelas.end(), Tabela{tabela, colunas});
    return *it;
}

// Groups by the object's address and keeps that pointer until junta sends the deletes, so the
// DocumentTable must live that long.
void InsercoesJuntas::retira(const DocumentTable& tabela, const QVariantList& chave) {
    auto it = std::find_if(m_retiradas.begin(), m_retiradas.end(),
                           [&](const Retiradas& r) { return r.tabela == &tabela; });
    if (it == m_retiradas.end()) it = m_retiradas.insert(m_retiradas.end(), Retiradas{&tabela});
    it->chaves << chave;
}

// Values are stored as given, without padding. The columns come from the row itself, so rows that
// list them differently end up in separate statements.
void InsercoesJuntas::acrescenta(const QString& tabela, const Table::Values& linha) {
    QStringList colunas;
    for (const auto& c : linha) colunas << c.first;
    QVariantList valores;
    for (const auto& c : linha) valores << c.second;
    de(tabela, colunas).linhas << valores;
}

// row() pads the values and follows columnNames' order, which keeps names and values aligned.
void InsercoesJuntas::acrescenta(const DocumentTable& tabela, const QVariantList& chave, const QVariantList& valores) {
    de(tabela.config().table, tabela.columnNames()).linhas << tabela.row(chave, valores);
}

}  // namespace vexqz
