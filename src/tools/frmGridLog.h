#pragma once
// The change-log grid of a register: the caller puts the caption in
// gSessao().gTituloConsulta and "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula
// FROM <log table> WHERE ..." in gSessao().gSQLConsulta (values of the WHERE bound through
// the parameter list), and leaves txtParamEmpresa at "N". The newest changes come first.
#include <QDialog>
#include <QVariantList>

class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmGridLog : public QDialog {
    Q_OBJECT
public:
    explicit frmGridLog(QWidget* parent = nullptr, const QVariantList& parametros = {});

    // Shows the log modally.
    static void consulta(QWidget* parent, const QVariantList& parametros = {});

    void carrega();
    FlexGrid* grid() const { return m_grid; }
    QLineEdit* txtParamEmpresa() const { return m_paramEmpresa; }

    // The log's date as the grid shows it, DD/MM/YYYY hh:mm:ss.
    static QString formataDataLog(const QVariant& valor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariantList m_parametros;
    FlexGrid* m_grid;
    QLineEdit* m_paramEmpresa;
    bool m_carregado = false;
};

}  // namespace vexqz
