#pragma once
// The accounting information of one company (PARAMCONTABIL): registration, accountant,
// diary book, chart of accounts and closing dates. A sub-window of the company register;
// changes of fifteen of its values go to the company's change log.
#include <QHash>

#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabPContabil : public RegisterWindow {
    Q_OBJECT
public:
    // Takes the company (txtCódigo, txtNome) from the opener.
    explicit frmTabPContabil(QWidget* opener);

    bool validacaoPreGravacao() override;
    void incluir() override;
    void alterar() override;
    void limpar() override;
    void fim() override;
    void carregaLinha();  // the row loader
    void recarregaRegistro() override { carregaLinha(); }
    void abreTitulares();
    void abreDatasModulo();

private:
    QString validaData(QString& v, const QString& invalida, const QString& futura);
    QString validaNumero(QString& v, const QString& naoNumerico, const QString& foraDaFaixa, int minimo);
    QString validaQualificacao(QString& v);
    bool exigePreenchido(const QString& name, int width, const QString& message);
    bool grava(bool inclusao);
    QHash<QString, QString> valoresRegistrados() const;

    QString m_empresa;
    QHash<QString, QString> m_carregados;
};

}  // namespace vexqz
