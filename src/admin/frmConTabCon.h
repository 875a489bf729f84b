#pragma once
// Query of the active connections (INFOCONEX) for ranges of users and applications: who is
// connected, from which station, to which program, since when; with the counts of
// connections and users, the printed report (printer or PDF) and the grid's export.
#include "admin/JanelaConsulta.h"

class QLabel;

namespace vexqz {

class ReportFrame;

class frmConTabCon : public JanelaConsulta {
    Q_OBJECT
public:
    explicit frmConTabCon(QWidget* parent = nullptr);

    void consultar() override;
    void imprimir() override;
    void limpar() override;
    void geraArquivo();

    ReportFrame montaRelatorio() const;
    QString linhaRelatorio(int row) const;

    QLabel* totalConexao() const { return m_totalConexao; }
    QLabel* totalUsuario() const { return m_totalUsuario; }

private:
    QLabel* m_totalConexao;
    QLabel* m_totalUsuario;
};

}  // namespace vexqz
