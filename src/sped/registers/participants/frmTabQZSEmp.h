#pragma once
// The SPED participants of the login company (record 0150): customers, suppliers, carriers
// and other persons and companies the SPED documents name by participant code. A code-table
// window with twenty fields, each checked on Enter and again by the validation pass before
// a write; "&Nova Empresa" proposes the next 14-digit code; "I&mportação" copies partners
// from the host registry (frmTabQZSEmpI). A delete is refused while a transport, energy,
// goods-note, service-note or other-operations document of the company names the code.
//
// A CEP that the table CEP lacks, typed for a new participant, opens the postal-code
// register as a sub-window: this window is disabled until it closes, and its CEP comes
// back into txtCEP (recebeCEP); the user then presses Enter again.
#include <functional>

#include "codes/frmTabQZCep.h"
#include "frame/CodeTableWindow.h"
#include "frame/ImportWindow.h"

class QRadioButton;

namespace vexqz {

class frmTabQZSEmp : public CodeTableWindow, public RetornoCEP {
    Q_OBJECT
public:
    explicit frmTabQZSEmp(QWidget* parent = nullptr);

    static const QString kPaisSede;          // "BR": documents, CEP, IE and municipality are checked only here
    static const QStringList kIndicadores;   // the six nature-of-withholding entries

    bool validacaoPreGravacao() override;
    void limpar() override;
    // "&Nova Empresa": the next free 14-digit code into the code field.
    void novaEmpresa();
    // "I&mportação".
    QWidget* importa();
    // Type options: "Física" (CPF) or "Jurídica" (CNPJ), as a click on them.
    void defineTipo(bool juridica);
    bool juridica() const;
    // The indicator the write stores: the two leading characters of the one on screen, after "00".
    QString indicadorLembrado() const;
    // The postal-code register hands its CEP back here when it closes.
    void recebeCEP(const QString& cep) override;

    // How the postal-code register is opened for a missing CEP; tests replace it. The default
    // opens frmTabQZCep with xChamada "CadastroClienteS", this window disabled until it closes.
    using AbreCadastroCep = std::function<QWidget*(frmTabQZSEmp* chamador, const QString& cep)>;
    static void instalaCadastroCep(AbreCadastroCep abre);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    void preparaGravacao() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    void depoisGravar(bool inclusao) override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Config especificacao(frmTabQZSEmp* self);
    void listasPadrao();
    QString grupoRetencao() const;
    bool sede() const;
    void abreCadastroCep(const QString& cep);

    QString validaRazao(QString& v);
    QString validaCep(QString& v);
    QString validaEstado(QString& v);
    QString validaPais(QString& v);
    QString validaCnpj(QString& v);
    QString validaCpf(QString& v);
    QString validaInscricao(QString& v);
    QString validaData(QString& v);
    QString validaIndicador(QString& v);
    QString validaRetencao(QString& v, const QString& rotulo, const QString& proximo);

    QRadioButton* m_fisica = nullptr;
    QRadioButton* m_juridica = nullptr;
};

class frmTabQZSEmpI : public ImportWindow {
    Q_OBJECT
public:
    explicit frmTabQZSEmpI(QWidget* parent = nullptr);
    void importar();
    void limpar();
};

}  // namespace vexqz
