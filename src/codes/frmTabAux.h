#pragma once
// Federation units (GRLAUFED): code, descriptions, IBGE and SINIEF codes and the region.
#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz {

class frmTabAux : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabAux(QWidget* parent = nullptr);
    QLabel* lblDescRegiao() const { return m_descRegiao; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravar(bool inclusao) override;
    QList<Guard> guardas() override;
    void limpaCampos() override;

private:
    QString validaRegiao(QString& v);
    QLabel* m_descRegiao = nullptr;
};

}  // namespace vexqz
