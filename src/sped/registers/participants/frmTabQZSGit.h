#pragma once
// Item genres: a code table of a 2-character genre and its description, shared by every
// company; an item of the SPED item register names one.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZSGit : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSGit(QWidget* parent = nullptr);
    static Config especificacao();
    bool validacaoPreGravacao() override;
};

}  // namespace vexqz
