#pragma once
// The accounting information of one company (PARAMCONTABIL): registration, accountant,
// diary book, chart of accounts and closing dates. A sub-window of the company register;
// changes of fifteen of its values go to the company's change log.
#include <QHash>
#include <QList>
#include <QStringList>

#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabPContabil : public RegisterWindow {
    Q_OBJECT
public:
    // Takes the company (txtCódigo, txtNome) from the opener.
    explicit frmTabPContabil(QWidget* opener);

    bool validacaoPreGravacao() override;
    void limpar() override;
    void fim() override;
    void carregaLinha();  // the row loader
    void recarregaRegistro() override { carregaLinha(); }
    void abreTitulares();
    void abreDatasModulo();

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravarNaTransacao(bool inclusao) override;
    void depoisGravar(bool inclusao) override;
    void vaiParaChave() override;

private:
    QString validaNumero(QString& v, const QString& naoNumerico, const QString& foraDaFaixa, int minimo);
    QString validaQualificacao(QString& v);
    QHash<QString, QString> valoresRegistrados() const;

    QString m_empresa;
    QHash<QString, QString> m_carregados;
    QList<QStringList> m_alteracoes;  // operation, new, original
};

}  // namespace vexqz
