#pragma once
// Complementary texts of fiscal documents of the login company (record 0450), table
// QZSCODCOMPL. The description is required; line breaks become two blanks. "I&mportação"
// opens the import chooser, which has no importer for these codes.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZSCcp : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSCcp(QWidget* parent = nullptr);
    void importacao();

protected:
    void preparaGravacao() override;
    bool validacaoExtra() override;
};

}  // namespace vexqz
