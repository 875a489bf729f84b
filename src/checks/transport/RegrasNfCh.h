#pragma once
// Labels and row faults of the transport-document check, as plain functions over stored values.
#include <QString>

namespace vexqz::checks {

// Who bears the freight, in the layout of the document's own date (issue date of an own
// document, entry date of a third party's; YYYYMMDD): before July 2012 or later.
QString rotuloFreteNfCh(const QString& tipoFrete, const QString& tipoNota, const QString& dataEmissao,
                        const QString& dataEntrada);
QString mensagemFreteNfCh(const QString& tipoFrete);
QString rotuloNaturezaFrete(const QString& indicador);
QString mensagemNaturezaFrete(const QString& indicador);
// The origin of a referenced process; empty for an unknown one.
QString rotuloOrigemNfCh(const QString& origem);

}  // namespace vexqz::checks
