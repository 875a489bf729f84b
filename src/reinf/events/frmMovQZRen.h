#pragma once
// "Gera Arquivo da Receita Sped - Reinf": the parameters of one EFD-Reinf run (period,
// output name, indicators, contact person and software house, closing flags) and the run
// that writes the event files R-1000 to R-2099.
#include <QVector>

#include "reinf/events/ReinfEventWriter.h"
#include "sped/generator/GenerationWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZRen : public GenerationWindow {
    Q_OBJECT
public:
    explicit frmMovQZRen(QWidget* parent = nullptr);
    ~frmMovQZRen() override;

    QComboBox* txtClassTrib = nullptr;
    QVector<QRadioButton*> OptAmbiente, OptECD, OptDesoneracao, OptAcordo, OptTipoSit;
    QComboBox* txtTipoEmpresaInicial = nullptr;
    QLineEdit* txtCodigoEmpresaInicial = nullptr;   // objectName "txtCódigoEmpresaInicial"
    QLabel* lblNomeCadastro = nullptr;
    QComboBox* txtTipoEmpresaSInicial = nullptr;
    QLineEdit* txtCodigoEmpresaSInicial = nullptr;  // objectName "txtCódigoEmpresaSInicial"
    QLabel* lblNomeCadastroS = nullptr;
    QCheckBox* Chk01 = nullptr;
    QCheckBox* Chk02 = nullptr;
    QCheckBox* Chk06 = nullptr;
    QCheckBox* Chk07 = nullptr;
    QCheckBox* Chk08 = nullptr;
    // The checks of the window's own fields on Enter; each answers whether it passed.
    bool validaClassTrib();
    bool validaTipoEmpresa(bool softHouse);
    bool validaCodigoEmpresa(bool softHouse);
    // Every check again before a run; the first failure shows its message.
    bool ValidaParametrosReinf();
    // "&Gera Arquivo": the checks, then the run; true when the files were written.
    bool geraArquivo() override;
    void limpa() override;

    // What the run reads from the window.
    reinf::ParametrosReinf parametros() const;
    // The files the last run wrote.
    const QStringList& arquivosGerados() const { return m_arquivos; }

protected:
    QWidget* aposArquivo() const override;
    QWidget* aposRecibo() const override;
    bool enterProprio(QWidget* campo) override;
    void consultaProprio(QWidget* campo) override;
    void opcaoClicada(QButtonGroup* grupo, int indice) override;
    QString conferePeriodo(const QDate& inicial, const QDate& final) const override;

private:
    void montaTela();
    void padroes();
    QString m_ambiente, m_classTrib, m_indEscrituracao, m_indDesoneracao, m_indAcordo;
    int m_indSitPJ = 0;
    reinf::ContatoReinf m_contato;
    reinf::SoftHouseReinf m_softHouse;
    QStringList m_arquivos;
    QButtonGroup* m_grupoAmbiente = nullptr;
    QButtonGroup* m_grupoECD = nullptr;
    QButtonGroup* m_grupoDesoneracao = nullptr;
    QButtonGroup* m_grupoAcordo = nullptr;
    QButtonGroup* m_grupoSit = nullptr;
};

}  // namespace vexqz
