/*
 * Looks a code up in a fixed table and copies a credit value into the parts that the matching row
 * marks.
 */
#include "in86/frame/CreditoPorCst.h"

namespace vexqz::in86 {

TiposCredito TiposCreditoCst(const QString& cst) {
    static const struct {
        const char* codigo;
        TiposCredito tipos;
    } kTabela[] = {
        {"50", {true, false, false}}, {"51", {false, true, false}}, {"52", {false, false, true}},
        {"53", {true, true, false}},  {"54", {true, false, true}},  {"55", {false, true, true}},
        {"56", {true, true, true}},   {"60", {true, false, false}}, {"61", {false, true, false}},
        {"62", {false, false, true}}, {"63", {true, true, false}},  {"64", {true, false, true}},
        {"65", {false, true, true}},  {"66", {true, true, true}},
    };
    // The match is exact, so a code with blanks around it finds no row.
    for (const auto& l : kTabela)
        if (cst == QLatin1String(l.codigo)) return l.tipos;
    return {};
}

// CST 53 with 100.00 gives 100.00, 100.00 and zero, so the parts may add up to more than the
// value.
PartesCredito PartesCreditoCst(const QString& cst, Valor valor) {
    const TiposCredito t = TiposCreditoCst(cst);
    return {t.tributado ? valor : Valor{}, t.naoTributado ? valor : Valor{}, t.exportacao ? valor : Valor{}};
}

}  // namespace vexqz::in86
