#pragma once
// Countries (GRLAPAIS): code, description, abbreviation and the Central Bank country code,
// which must be unique among the countries.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmtabPai : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmtabPai(QWidget* parent = nullptr);

protected:
    QList<Guard> guardas() override;

private:
    QString validaCodigoBC(QString& v);
};

}  // namespace vexqz
