#pragma once
// The code-table window: the register frame (frame/RegisterWindow.h) with the defaults of
// the SPED code tables and the simple SPED registers (participants, items, units, genres,
// services). It configures its parent and adds nothing else to it: key handling,
// validation, writes, the stale-row check, delete guard, navigation, grid, F1/F2, focus
// colours and hints are the register frame's.
//
// Defaults over RegisterWindow::Config: the key column "CODIGO"; the grid's hint "Selecione
// o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"; the grid
// bound to the scope values. The helpers below give the fields every code table repeats.
#include "frame/RegisterWindow.h"

namespace vexqz {

class CodeTableWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit CodeTableWindow(Config config, QWidget* parent = nullptr);

    // The usual description field "txtDescrição" (column DESCRICAO, free text, blank-padded).
    static Field descricao(int width, const QString& hint, const QString& next = QStringLiteral("@botao"));
    // The validity-period dates ("Validade Inicial"/"Validade Final"): a ##/##/#### field
    // with the F2 calendar, checked by `validator`.
    static Field validadeInicial(const QString& name, Validator validator);
    static Field validadeFinal(const QString& name, Validator validator);
    // A yes/no check box stored as "S"/"N".
    static Field flag(const QString& name, const QString& caption, const QString& column, const QString& hint);
    // The fixed condition of a register of the login company.
    static QStringList escopoEmpresaColunas() { return {QStringLiteral("CODIGOEMP")}; }
    static QVariantList escopoEmpresaValores();
};

}  // namespace vexqz
