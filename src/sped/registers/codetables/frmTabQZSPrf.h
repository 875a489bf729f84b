#pragma once
// The referential chart of accounts of the tax authority (plan '10' of QZPlanoContasRef):
// account code of 30, description, remark, optional validity dates (DATE columns, NULL
// when blank) and the type, synthetic or analytic, chosen with two options.
#include "frame/CodeTableWindow.h"

class QRadioButton;

namespace vexqz {

class frmTabQZSPrf : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSPrf(QWidget* parent = nullptr);

    QString validaInicio(QString& value);
    QString validaFim(QString& value);
    QRadioButton* sintetica() const { return m_sintetica; }
    QRadioButton* analitica() const { return m_analitica; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    bool validacaoExtra() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    QList<Guard> guardas() override;
    void limpaCampos() override;

private:
    QRadioButton* m_sintetica = nullptr;
    QRadioButton* m_analitica = nullptr;
};

}  // namespace vexqz
