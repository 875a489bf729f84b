#pragma once
// The kinds of revenue a PIS/Pasep or Cofins credit situation (CST 50 to 66) ties its credit
// to: revenue taxed in the domestic market, untaxed domestic revenue and export revenue. One
// table for every complement import and register that splits a credit value by CST. A code
// naming two or three kinds puts the whole value into each of them (the value is not divided);
// any other code names none.
#include <QString>

#include "common/Valor.h"

namespace vexqz::in86 {

struct TiposCredito {
    bool tributado = false;     // taxed domestic revenue
    bool naoTributado = false;  // untaxed domestic revenue
    bool exportacao = false;    // export revenue
};

struct PartesCredito {
    Valor tributado, naoTributado, exportacao;
};

TiposCredito TiposCreditoCst(const QString& cst);
PartesCredito PartesCreditoCst(const QString& cst, Valor valor);

}  // namespace vexqz::in86
