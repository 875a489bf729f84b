#pragma once
// "Gera Arquivo da Receita Sped - Reinf": the parameters of one EFD-Reinf run (period,
// output name, indicators, contact person and software house, closing flags) and the run
// that writes the event files R-1000 to R-2099.
#include <QHash>
#include <QVector>
#include <QWidget>

#include "reinf/events/ReinfEventWriter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZRen : public QWidget {
    Q_OBJECT
public:
    explicit frmMovQZRen(QWidget* parent = nullptr);
    ~frmMovQZRen() override;

    MaskedEdit* txtInicial = nullptr;
    MaskedEdit* txtFinal = nullptr;
    QLineEdit* txtArqLog = nullptr;
    QCheckBox* chkRetificadora = nullptr;
    QLineEdit* txtReciboRetifica = nullptr;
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
    QPushButton* cmdIncluir = nullptr;  // "&Gera Arquivo"
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    QLabel* lblComentario = nullptr;      // objectName "lblComentário"
    QLabel* lblComentarioProc = nullptr;  // objectName "lblComentárioProc"

    // The checks each field runs on Enter; each answers whether it passed.
    bool validaDataInicial();
    bool validaDataFinal();
    bool validaRecibo();
    bool validaClassTrib();
    bool validaTipoEmpresa(bool softHouse);
    bool validaCodigoEmpresa(bool softHouse);
    // The file dialog of txtArqLog.
    void escolheArquivo();
    // Every check again before a run; the first failure shows its message.
    bool ValidaParametrosReinf();
    // "&Gera Arquivo": the checks, then the run; true when the files were written.
    bool geraArquivo();
    void limpa();

    // What the run reads from the window.
    reinf::ParametrosReinf parametros() const;
    // The files the last run wrote.
    const QStringList& arquivosGerados() const { return m_arquivos; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaTela();
    void enter(QWidget* campo);
    void opcaoClicada(QButtonGroup* grupo, int indice);
    void padroes();
    bool falhaCampo(QWidget* campo, const QString& mensagem);
    bool interativo() const { return m_modoValidacao.isEmpty(); }
    bool emValidacao(const std::function<bool()>& verifica);

    QString m_modoValidacao;
    QString m_ambiente, m_classTrib, m_indEscrituracao, m_indDesoneracao, m_indAcordo;
    int m_indSitPJ = 0;
    reinf::ContatoReinf m_contato;
    reinf::SoftHouseReinf m_softHouse;
    QStringList m_arquivos;
    bool m_telaAjustada = false;
    bool m_executando = false;
    QButtonGroup* m_grupoAmbiente = nullptr;
    QButtonGroup* m_grupoECD = nullptr;
    QButtonGroup* m_grupoDesoneracao = nullptr;
    QButtonGroup* m_grupoAcordo = nullptr;
    QButtonGroup* m_grupoSit = nullptr;
    QHash<QWidget*, QString> m_dicas;
};

}  // namespace vexqz
