#pragma once
// Query of the function rights of every company (AUTORIZAMATRQZ) for ranges of companies,
// users and function codes, grouped by user and company with a count per group, and its
// printed report (printer or PDF).
#include "admin/JanelaConsulta.h"

namespace vexqz {

class ReportFrame;

class frmTabConPer : public JanelaConsulta {
    Q_OBJECT
public:
    explicit frmTabConPer(QWidget* parent = nullptr);

    void consultar() override;
    void imprimir() override;
    void limpar() override;

    // The report of the grid as it stands (heading and lines).
    ReportFrame montaRelatorio() const;
    // The lines one grid row prints (one or two).
    QStringList linhasRelatorio(int row) const;
};

}  // namespace vexqz
