#include "shell/Rights.h"

#include <QRegularExpression>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

QSet<QString> carregaFuncoesAutorizadas(Database& db, const QString& codigoEmp, const QString& matricula) {
    QSet<QString> out;
    QSqlQuery q = db.select(QStringLiteral("SELECT FUNCAO FROM AUTORIZAMATRQZ WHERE CODIGOEMP = ? AND MATRICULA = ?"),
                            {codigoEmp, padTexto(matricula, 15)});
    while (q.next()) out.insert(q.value(0).toString().trimmed());
    return out;
}

bool PermiteTipoEmpresa(Database& db, const QString& matricula, const QString& tipo) {
    static const QRegularExpression letter(QStringLiteral("^[CFRTO]$"));
    if (!letter.match(tipo).hasMatch()) return false;
    try {
        const QVariant v = db.scalar(
            QStringLiteral("SELECT AMATR_EMPRESA_%1 FROM GRLAMATR WHERE AMATR_MATRICULA = ?").arg(tipo),
            {padTexto(matricula, 15)});
        return v.toString().trimmed() == QLatin1String("1");
    } catch (const DatabaseError& e) {
        // A lost connection is no refusal of rights: the action tells it and stops.
        if (e.kind() == DbErrorKind::Lost) throw;
        // A read: a lock it meets is told with the read's own message too.
        reportDatabaseError(nullptr, e,
                            {{}, {}, {}, Unexpected::EndsProgram,
                             QStringLiteral("Erro na verificação de permissão ao Tipo de Empresa da matrícula do usuário"),
                             true});
        return false;
    }
}

}  // namespace vexqz
