#pragma once
// The data of the benchmarks over the SPED documents: one month (November 2026) of N goods
// notes of five lines each, one communication document per five notes with its PIS/Pasep
// and Cofins parts, with their participants, items and code rows, in the open database.
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vexqz::bench {

// The peak resident memory since the start or the last zeraPicoMemoria, in MB.
long picoMemoriaMb();
// Starts the peak again from what is resident now, so a phase's peak is its own and not the
// building's before it (Linux; elsewhere the peak stays the process's).
void zeraPicoMemoria();
QString pad(const QString& t, int n);

// One prepared statement executed for many rows.
class Insercao {
public:
    Insercao(const QString& tabela, const QStringList& colunas);
    void operator()(const QVariantList& valores);

private:
    QSqlQuery m_q;
};

void constroi(int n);

}  // namespace vexqz::bench
