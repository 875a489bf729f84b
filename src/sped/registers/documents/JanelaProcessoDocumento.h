#pragma once
// The processes and concession acts an acquisition document cites (records C509, D111, D509):
// a process number of up to 20 characters and its origin.
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/documents/JanelaProcessoReferenciado.h"

namespace vexqz::docs {

class JanelaProcessoDocumento : public JanelaProcessoReferenciado {
    Q_OBJECT
public:
    explicit JanelaProcessoDocumento(const Modulo& modulo, QWidget* parent = nullptr);
};

}  // namespace vexqz::docs
