/*
 * Turns a stored yyyyMMdd date into the eight ddMMyyyy digits the masked field holds, and checks a
 * typed one; both "today" and the future limit come from the server's clock.
 */
#include "sped/registers/participants/DataAtualizacao.h"

#include <QDate>
#include <QDateTime>

#include "common/Dates.h"

namespace vexqz {

Field campoDataAtualizacao(int row, int col, Validator validator) {
    return Field{.name = QStringLiteral("txtDataAtual"), .label = QStringLiteral("Inclusão / Ult. Atualização"),
                 .kind = FieldKind::Masked, .width = 8, .mask = QStringLiteral("##/##/####"),
                 .hint = QStringLiteral(
                     "Informe a data de inclusão/alteração para o registro. F2 - Consulta o Calendário."),
                 .validator = std::move(validator), .calendar = true, .row = row, .col = col};
}

QString hojeDDMMAAAA() { return DataServidor().toString(QStringLiteral("ddMMyyyy")); }

QString dataAtualizacaoMostrada(const QString& gravada) {
    const QDate d = QDate::fromString(gravada, QStringLiteral("yyyyMMdd"));
    // 20240305 shows as 05032024; an empty or impossible date such as 20240230 does not parse and
    // falls back to today.
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : hojeDDMMAAAA();
}

QString validaDataAtualizacao(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Informe a data de inclusão/alteração do registro.");
    const QString d = DataComSeculo(v.trimmed());
    const QDate data = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    if (d.size() != 8 || !data.isValid()) return QStringLiteral("Data inválida. Verifique e corrija.");
    // Set before the future check: a future date is refused with v already normalised, while a
    // blank or invalid entry leaves v as typed. Today itself passes.
    v = d;
    if (data > DataServidor().date()) return QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
    return {};
}

}  // namespace vexqz
