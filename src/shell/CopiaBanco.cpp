/*
 * Moves the rows of one database into another, possibly on a different backend, without passing
 * them through binary numbers. copiaBanco checks the source's version and upgrades it, then works
 * inside a single transaction on the target: it refuses a target that holds rows, creates the
 * tables and copies them one by one. For each table, colunas reads both catalogues, the source is
 * selected as text, convertido makes of each text a value for the target's column type, and linhas
 * counts both sides. Refusals and driver faults are thrown as DatabaseError through that
 * transaction. The upgrade of the source lies outside it and is not undone with the copy.
 */
#include "shell/CopiaBanco.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>

#include "shell/Schema.h"

namespace vexqz {

namespace {

// Names are kept in upper case, so that columns of the two backends compare equal. A type nothing
// recognises stays Texto and is copied as it is; escala matters for Numerico alone.
struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Texto;
    int escala = 0;
};

// Being noreturn, it lets a caller use the checked value right after the test. Thrown during the
// copy, it also leaves the target's transaction.
[[noreturn]] void recusa(const QString& texto) { throw DatabaseError(DbErrorKind::Other, texto); }

// Works from the type text of the table's declaration. "numeric(15, 2)" gives Numerico with scale
// 2; "DECIMAL(10)" gives scale 0, since the missing second group converts to 0. The caller's
// escala is written only when the parentheses match, so it must come in initialised.
TipoColuna tipoDeclarado(const QString& declarado, int* escala) {
    const QString t = declarado.trimmed().toUpper();
    static const QRegularExpression numerico(QStringLiteral("^(NUMERIC|DECIMAL)\\s*\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = numerico.match(t);
    if (m.hasMatch()) {
        *escala = m.captured(2).toInt();
        return TipoColuna::Numerico;
    }
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) return TipoColuna::Numerico;
    if (t.contains(QLatin1String("INT"))) return TipoColuna::Inteiro;
    if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATETIME"))) return TipoColuna::DataHora;
    if (t == QLatin1String("DATE")) return TipoColuna::Data;
    return TipoColuna::Texto;
}

// Answers the columns in table order, from whichever catalogue the backend has. A table the
// catalogue does not list gives an empty list, not an error.
QVector<Coluna> colunas(Database& db, const QString& tabela) {
    QVector<Coluna> out;
    if (db.backend() == Backend::PostgreSQL) {
        // PostgreSQL folds unquoted names to lower case, hence lower(?). current_schema() keeps
        // out a table of the same name in another schema, whose columns would otherwise be mixed
        // in.
        QSqlQuery q = db.select(
            QStringLiteral("SELECT column_name, data_type, numeric_scale FROM information_schema.columns "
                           "WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY ordinal_position"),
            {tabela});
        while (q.next()) {
            Coluna c;
            c.nome = q.value(0).toString().toUpper();
            const QString tipo = q.value(1).toString().toLower();
            if (tipo == QLatin1String("numeric")) {
                c.tipo = TipoColuna::Numerico;
                c.escala = q.value(2).toInt();
            } else if (tipo == QLatin1String("integer") || tipo == QLatin1String("smallint") || tipo == QLatin1String("bigint"))
                c.tipo = TipoColuna::Inteiro;
            else if (tipo == QLatin1String("date"))
                c.tipo = TipoColuna::Data;
            else if (tipo.startsWith(QLatin1String("timestamp")))
                c.tipo = TipoColuna::DataHora;
            out << c;
        }
        return out;
    }
    QSqlQuery q = db.select(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabela});
    while (q.next()) {
        Coluna c;
        c.nome = q.value(0).toString().toUpper();
        c.tipo = tipoDeclarado(q.value(1).toString(), &c.escala);
        out << c;
    }
    return out;
}

// A table name cannot be bound, so it goes into the statement as text: pass names taken from the
// catalogue, as copiaBanco does.
qint64 linhas(Database& db, const QString& tabela) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)).toLongLong();
}

// The value to bind in the target, from the source's text of it.
QVariant convertido(const QVariant& lido, const Coluna& c, const QString& tabela) {
    // A null stays a null, typed as text like the other values sent as text.
    if (lido.isNull()) return QVariant(QMetaType::fromType<QString>());
    const QString texto = lido.toString();
    // SQLite lets a blank text sit in a number or date column; the server takes no such value,
    // and the program reads both as "no value".
    if (c.tipo != TipoColuna::Texto && texto.trimmed().isEmpty()) return QVariant(QMetaType::fromType<QString>());
    switch (c.tipo) {
        case TipoColuna::Texto:
            return texto;  // as stored, trailing blanks included
        case TipoColuna::Numerico: {
            // The result is bound as text, so "1.005" at scale 2 arrives as exactly "1.01". Text
            // such as "12,5" is no number here and stops the whole copy rather than being guessed
            // at.
            const QString d = decimalNaEscala(texto, c.escala);
            if (d.isEmpty())
                recusa(QStringLiteral("Valor numérico ilegível na tabela %1, coluna %2: \"%3\". Nada foi copiado.")
                           .arg(tabela, c.nome, texto));
            return d;
        }
        case TipoColuna::Inteiro: {
            bool ok = false;
            // Takes whole numbers within 64 bits; "12.0" fails the conversion and is refused.
            const qlonglong n = texto.trimmed().toLongLong(&ok);
            if (!ok)
                recusa(QStringLiteral("Valor inteiro ilegível na tabela %1, coluna %2: \"%3\". Nada foi copiado.")
                           .arg(tabela, c.nome, texto));
            return n;
        }
        case TipoColuna::Data:
        case TipoColuna::DataHora:
            // Read as text from either side ("2026-01-02", "2026-01-02 08:00:00"), which both take back.
            return texto;
    }
    return texto;
}

}  // namespace

// Works on the digits as characters, so long amounts lose no precision. "1.25e+3" at scale 2:
// digits "125", point at 1 + 3 = 4, padded to "1250" and then "125000", split into "1250.00".
QString decimalNaEscala(const QString& textoLido, int escala) {
    // Both digit groups may be missing, so that ".5" and "5." are read. The exponent's limit of
    // four digits bounds the zero padding done below.
    static const QRegularExpression numero(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const auto m = numero.match(textoLido.trimmed());
    // The pattern alone would also accept an empty text, a lone sign or "e5"; at least one digit
    // before the exponent is required.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return {};
    const bool negativo = m.captured(1) == QLatin1String("-");
    QString digitos = m.captured(2) + m.captured(3);
    // Position of the decimal point within `digitos`, moved by the exponent.
    int ponto = int(m.captured(2).size()) + m.captured(4).toInt();
    // A negative position stands for zeros after the point: "5e-3" has digits "5" and point 1 - 3
    // = -2, and becomes "005" with the point at 0.
    if (ponto < 0) {
        digitos.prepend(QString(-ponto, QLatin1Char('0')));
        ponto = 0;
    }
    if (digitos.size() < ponto) digitos.append(QString(ponto - digitos.size(), QLatin1Char('0')));
    // Keep `escala` decimals; the first dropped digit decides the rounding (half away from zero).
    const int mantidos = ponto + escala;
    if (digitos.size() < mantidos) digitos.append(QString(mantidos - digitos.size(), QLatin1Char('0')));
    const bool sobe = digitos.size() > mantidos && digitos.at(mantidos) >= QLatin1Char('5');
    digitos.truncate(mantidos);
    if (sobe) {
        int i = mantidos - 1;
        // Adds one to the last kept digit. A 9 turns into 0 and carries to the left; the first
        // other digit absorbs the carry and ends the loop.
        for (; i >= 0; --i) {
            if (digitos.at(i) == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
                continue;
            }
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
            break;
        }
        // The carry ran out of digits, so the whole part grows by one. "9.995" at scale 2 keeps
        // "999", which becomes "000" and then "1000" with the point at 2: "10.00". With nothing
        // kept, as ".5" at scale 0, the loop does not run and the result is "1".
        if (i < 0) {
            digitos.prepend(QLatin1Char('1'));
            ++ponto;
        }
    }
    QString inteiro = digitos.left(ponto);
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    const QString fracao = digitos.mid(ponto);
    QString out = inteiro;
    if (escala > 0) out += QLatin1Char('.') + fracao;
    // A value rounded to zero loses its sign: "-0.004" at scale 2 gives "0.00", not "-0.00".
    bool zero = true;
    for (const QChar ch : out)
        if (ch != QLatin1Char('0') && ch != QLatin1Char('.')) zero = false;
    if (negativo && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

QVector<ContagemTabela> copiaBanco(Database& origem, Database& destino,
                                   const std::function<void(const QString&)>& aoCopiar) {
    // The source must be a database of this program at most as new as it; it is brought up
    // to this version first, as any start of the program would.
    const QStringList conhecidos = Schema::scripts();
    // Any script recorded in the source that this program does not list marks it as newer. A
    // source without the version table has nothing to compare and goes straight to the upgrade.
    if (origem.tables().contains(QStringLiteral("schemaversao"))) {
        QSqlQuery q = origem.select(QStringLiteral("SELECT SCRIPT FROM SCHEMAVERSAO"));
        while (q.next())
            if (!conhecidos.contains(q.value(0).toString()))
                recusa(QStringLiteral("O banco de origem é de uma versão mais nova do programa (%1). Nada foi copiado.")
                           .arg(q.value(0).toString()));
    }
    // Must follow the check above, or a newer database would be altered before being refused.
    Schema::createOrUpgrade(origem);

    QVector<ContagemTabela> contagens;
    destino.transaction([&] {
        // Finds the first table that holds a row; an empty name means the target is free. The
        // version table does not count, so a target with created but empty tables is accepted.
        const QString ocupada = [&] {
            for (const QString& t : destino.tables()) {
                if (t == QLatin1String("schemaversao")) continue;
                if (destino.exists(QStringLiteral("SELECT 1 FROM %1").arg(t))) return t;
            }
            return QString();
        }();
        if (!ocupada.isEmpty())
            recusa(QStringLiteral("O banco de destino já contém dados (tabela %1): a cópia só é feita para um banco "
                                  "vazio. Nada foi copiado.")
                       .arg(ocupada.toUpper()));
        Schema::createOrUpgrade(destino);
        // Read after the schema step, so that tables it has just created are in the list.
        const QStringList noDestino = destino.tables();

        for (const QString& tabela : origem.tables()) {
            // The schema step handles the version table, and names starting with sqlite_ are
            // reserved for SQLite's internal tables.
            if (tabela == QLatin1String("schemaversao") || tabela.startsWith(QLatin1String("sqlite_"))) continue;
            const QString nome = tabela.toUpper();
            if (!noDestino.contains(tabela))
                recusa(QStringLiteral("A tabela %1 do banco de origem não existe no destino. Nada foi copiado.").arg(nome));
            if (aoCopiar) aoCopiar(nome);
            const QVector<Coluna> doDestino = colunas(destino, tabela);
            QSet<QString> nomesDestino;
            for (const Coluna& c : doDestino) nomesDestino.insert(c.nome);
            QVector<Coluna> copiadas;
            const QVector<Coluna> daOrigem = colunas(origem, tabela);
            // The source decides which columns are copied and in what order; the target decides
            // their type and scale. A source column without a place is refused, since skipping it
            // would lose data silently, while a column only the target has is left to its default.
            for (const Coluna& o : daOrigem) {
                if (!nomesDestino.contains(o.nome))
                    recusa(QStringLiteral("A coluna %1 da tabela %2 não existe no destino. Nada foi copiado.")
                               .arg(o.nome, nome));
                for (const Coluna& d : doDestino)
                    if (d.nome == o.nome) copiadas << d;
            }
            if (copiadas.isEmpty()) continue;

            // Every value is read as text, so neither driver turns amounts into binary
            // fractions or dates into another zone on the way.
            QStringList lidas, marcas, nomes;
            // The three lists grow together in the order of copiadas, so index i means the same
            // column in the SELECT, the INSERT and the conversion.
            for (const Coluna& c : copiadas) {
                nomes << c.nome;
                marcas << QStringLiteral("?");
                // Text columns are read without the cast, because PostgreSQL cuts longer text to
                // 40 characters in such a cast.
                lidas << (c.tipo == TipoColuna::Texto ? c.nome : QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(c.nome));
            }
            QSqlQuery leitura(origem.handle());
            // Must be set before exec; it spares the result set from keeping rows already passed.
            leitura.setForwardOnly(true);
            const QString select = QStringLiteral("SELECT %1 FROM %2").arg(lidas.join(QLatin1String(", ")), tabela);
            if (!leitura.exec(select))
                throw DatabaseError(Database::classify(leitura.lastError(), origem.backend()),
                                    QStringLiteral("%1: %2").arg(nome, leitura.lastError().text()), {}, select);
            QSqlQuery escrita(destino.handle());
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(tabela, nomes.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
            // Prepared once per table and executed for each row, with every position bound anew so
            // that no value lingers from the row before.
            if (!escrita.prepare(insert))
                throw DatabaseError(Database::classify(escrita.lastError(), destino.backend()),
                                    QStringLiteral("%1: %2").arg(nome, escrita.lastError().text()), {}, insert);
            while (leitura.next()) {
                for (int i = 0; i < copiadas.size(); ++i)
                    escrita.bindValue(i, convertido(leitura.value(i), copiadas.at(i), nome));
                if (!escrita.exec())
                    throw DatabaseError(Database::classify(escrita.lastError(), destino.backend()),
                                        QStringLiteral("%1: %2").arg(nome, escrita.lastError().text()), {}, insert);
            }
            // next() answers false both at the end and on a fault; without this test an
            // interrupted read would pass for a short table.
            if (leitura.lastError().isValid())
                throw DatabaseError(Database::classify(leitura.lastError(), origem.backend()),
                                    QStringLiteral("%1: %2").arg(nome, leitura.lastError().text()), {}, select);
            // Ends the open read on the source before the same connection is used for counting.
            leitura.finish();
            // The target was empty at the start, so its total is the number of rows copied and
            // must equal the source's. A difference throws while the transaction can still be
            // undone.
            ContagemTabela c{nome, linhas(origem, tabela), linhas(destino, tabela)};
            if (c.origem != c.destino)
                recusa(QStringLiteral("A tabela %1 tem %2 linhas na origem e %3 no destino. Nada foi copiado.")
                           .arg(nome)
                           .arg(c.origem)
                           .arg(c.destino));
            contagens << c;
        }
    });
    return contagens;
}

}  // namespace vexqz
