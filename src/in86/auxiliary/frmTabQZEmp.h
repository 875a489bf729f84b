#pragma once
// The IN86 participants of the login company (QZCadastroPJPF): customers, suppliers,
// carriers and other persons and companies the IN86 registers name by a participant code.
// Every field is checked on Enter and again before a write; a national participant
// ("BRASIL") needs exactly one of CNPJ and CPF, a known municipality of its state, a
// CEP of the postal-code table and a state registration the state accepts. A participant
// that a title or a note names cannot be deleted. "&Nova Empresa" proposes the next
// 14-digit code; "I&mportação" leads to the host and text imports; "&Gera Arquivo" to the
// IN86 file (frmTabQZEExp).
#include <functional>

#include "codes/frmTabQZCep.h"
#include "frame/CodeTableWindow.h"

class QRadioButton;

namespace vexqz {

class frmTabQZEmp : public CodeTableWindow, public RetornoCEP {
    Q_OBJECT
public:
    explicit frmTabQZEmp(QWidget* parent = nullptr);

    // "BRASIL" blank-padded to 20: a participant is national when its country is this.
    static const QString kPaisNacional;

    bool validacaoPreGravacao() override;
    void limpar() override;
    void novaEmpresa();
    void defineTipo(bool juridica);
    bool juridica() const;
    bool nacional() const;
    void recebeCEP(const QString& cep) override;

    using AbreCadastroCep = std::function<QWidget*(frmTabQZEmp* chamador, const QString& cep)>;
    static void instalaCadastroCep(AbreCadastroCep abre);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    void depoisGravar(bool inclusao) override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Config especificacao(frmTabQZEmp* self);
    void listasPadrao();
    void normaliza();

    QString validaRazao(QString& v);
    QString validaCep(QString& v);
    QString validaEstado(QString& v);
    QString validaPais(QString& v);
    QString validaCnpj(QString& v);
    QString validaCpf(QString& v);
    QString validaInscricao(QString& v);

    QRadioButton* m_fisica = nullptr;
    QRadioButton* m_juridica = nullptr;
};

}  // namespace vexqz
