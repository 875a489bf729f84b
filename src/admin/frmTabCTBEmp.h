#pragma once
// The company register (EMPRESA): the companies whose books the system keeps, with
// their address, registrations, own partner row, default currency and address codes
// and the integration flag. Changes of the registrations and links are written to the
// company's change log; the company's accounting and taxation information open from here.
#include <QHash>

#include "admin/AddressWindow.h"

class QLabel;

namespace vexqz {

class frmTabCTBEmp : public AddressWindow {
    Q_OBJECT
public:
    explicit frmTabCTBEmp(QWidget* parent = nullptr);

    bool validacaoPreGravacao() override;
    void abreDadosContabil();
    void abreTributos();
    void abreLog();
    QString paisParceiro() const { return m_pais; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void depoisGravar(bool inclusao) override;
    void executaExclusao() override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;

private:
    QString validaCep(QString& v);
    QString validaEstado(QString& v);
    QString validaCnpj(QString& v);
    QString validaTipo(QString& v);
    QString validaParceiro(QString& v);
    void registraAlteracoes();

    QLabel* m_nomeCadastro = nullptr;
    QString m_pais;
    QHash<QString, QString> m_carregados;
    QString m_usaKruCarregado = QStringLiteral("N");
};

}  // namespace vexqz
