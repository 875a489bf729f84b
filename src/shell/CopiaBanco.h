#pragma once
// Copies every table of one database into another (SQLite to PostgreSQL or back): how an
// office moves its SQLite file to a server. The target gets the tables when it lacks them
// and is written in one transaction; a target that already holds rows is refused, and a
// failure leaves it as it was.
#include <QString>
#include <QVector>
#include <functional>

#include "platform/Database.h"

namespace vexqz {

struct ContagemTabela {
    QString tabela;     // upper case
    qint64 origem = 0;  // rows in the source
    qint64 destino = 0; // rows in the target after the copy
};

// Kinds of column the copy treats apart, read from the target's catalogue.
enum class TipoColuna { Texto, Numerico, Inteiro, Data, DataHora };

// A decimal text ("12.5", "-3", "1.25e+3", "0.005") rounded half away from zero to `escala`
// decimals ("12.50", "-3.00", "1250.00", "0.01"); empty when the text is not a number.
QString decimalNaEscala(const QString& texto, int escala);

// Copies origem into destino. Answers the row counts per table; throws DatabaseError
// with the reason (refusal, unreadable value, driver fault), destino then unchanged.
// aoCopiar (optional) is told each table as it starts.
QVector<ContagemTabela> copiaBanco(Database& origem, Database& destino,
                                   const std::function<void(const QString&)>& aoCopiar = {});

}  // namespace vexqz
