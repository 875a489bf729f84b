#pragma once
// Activities, products and services subject to the contribution on gross revenue (CPRB),
// table QZSAtvContPrev: one row per code (8 characters, zero-filled on the left) and
// validity period. Enter on the code only prepares it; the row is found by Enter on the
// start date, which chooses between including a period and changing one. A period whose
// last day lies inside another period of the code, or that ends before it starts, is
// refused. The dates are DATE columns, bound as dates.
#include <QDate>

#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZSRFAtv : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSRFAtv(QWidget* parent = nullptr);

    // The Enter checks of the start date, the end date and the rate (value in, message out).
    QString validaInicio(QString& value);
    QString validaFim(QString& value);
    QString validaAliquota(QString& value);

    // Enter on the code: the key's read must neither show a row nor change a button.
    void preparaSoChave();

    void recarregaRegistro() override;
    void carregaLinhaGrade(int row) override;
    void anterior() override;
    void proximo() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;

private:
    QString codigo() const;
    QVariant dataCampo(const QString& name) const;
    void botoesManutencao(bool existe);

    bool m_soChave = false;      // Enter on the code: no row is shown and no button changes
    bool m_botoes[3] = {false, false, false};
};

}  // namespace vexqz
