#include "in86/frame/HostNoteImport.h"

#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "in86/frame/NumeroNotaHost.h"
#include "common/HostRowStream.h"
#include "platform/Database.h"
#include "platform/WriteBatch.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

bool SubstituiNotaHost(ResultadoImportacaoHost& r, const QString& rotulo, const QList<ComandoSql>& comandos) {
    try {
        gBancoDados().transaction([&] {
            for (const ComandoSql& c : comandos) gBancoDados().execute(c.sql, c.valores);
        });
        WriteBatch::countWritten(gBancoDados(), r.gravados, [&r, rotulo](const DatabaseError& e) {
            r.recusados << rotulo.trimmed() + u": "_s + e.text().simplified();
        });
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) {
            r.interrompida = true;
            throw;
        }
        const bool bloqueado = e.kind() == DbErrorKind::Locked;
        r.recusados << rotulo.trimmed() + u": "_s + (bloqueado ? kMsgRegistroBloqueado : e.text().simplified());
        if (bloqueado) r.interrompida = true;
        return !bloqueado;
    }
}

QString hostText(const QSqlRecord& row, const char* column) {
    const QVariant v = row.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

Valor hostAmount(const QSqlRecord& row, const char* column) {
    return Valor::fromVariant(row.value(QLatin1String(column)));
}

Valor notNegative(Valor v) { return v.raw() < 0 ? Valor{} : v; }

QVariant storedAmount(Valor v, int decimals) { return notNegative(v).toVariant(decimals); }

QVariant storedAmount(const QSqlRecord& row, const char* column, int decimals) {
    return storedAmount(hostAmount(row, column), decimals);
}

bool hostNoteNumber(ResultadoImportacaoHost& r, const QString& label, const QString& host, int width,
                    QString& number) {
    const NumeroNota n = NumeroNotaHost(host, width);
    if (n.valido()) {
        number = n.numero;
        return true;
    }
    r.recusados << label + u": "_s + n.motivo;
    return false;
}

HostNote replaceByKey(const QString& label, const QString& deleteSql, const QVariantList& key,
                      const QString& insertSql, const QVariantList& values) {
    return {label, {{deleteSql, key}, {insertSql, values}}};
}

HostNote replaceRow(const QString& label, const DocumentTable& table, const QVariantList& key,
                    const QVariantList& values) {
    return replaceByKey(label, deleteByKey(table), key, insertRow(table), key + values);
}

void reportLookupFailure(ResultadoImportacaoHost& r, const QString& label, const HostLookup& lookup,
                         const DatabaseError& error) {
    r.padroes << label.trimmed() + u": "_s + lookup.name + u" ("_s + error.text().simplified() + u')';
    if (r.consultasFalhas.contains(lookup.name)) return;
    r.consultasFalhas.insert(lookup.name);
    reportDatabaseError(nullptr, error, kErrorsGoOn, lookup.context);
}

void importHostNotes(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                     const HostNoteMaker& make) {
    bool perdida = false;
    r.lidos += vexqz::forEachHostRow(
        gBancoDados(), sql, params,
        [&](const QSqlRecord& row) {
            const std::optional<HostNote> note = make(row);
            return !note || SubstituiNotaHost(r, note->label, note->statements);
        },
        &perdida);
    if (perdida) r.interrompida = true;
}

}  // namespace vexqz::in86
