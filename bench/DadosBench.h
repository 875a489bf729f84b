#pragma once
// The data of the benchmarks over the SPED documents: one month (November 2026) of N goods
// notes of five lines each, one communication document per five notes with its PIS/Pasep
// and Cofins parts, with their participants, items and code rows, in the open database.
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Medidas.h"

namespace vexqz::bench {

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
