#pragma once
// The holders of one company (TITULAR, up to two): name, CNPJ or CPF, signer
// qualification, e-mail and whether the holder signs the bookkeeping. A sub-window of
// the company's accounting information.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabTitular : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabTitular(QWidget* opener);

    bool validacaoPreGravacao() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void limpar() override;
    void carregaTitulares();

protected:
    void recarregaRegistro() override { carregaTitulares(); }
    // The columns of the holder the frame is writing (linha()).
    QList<QPair<QString, QVariant>> valoresGravacao() override;

private:
    QString validaCnpj(int n, QString& v);
    QString validaCpf(int n, QString& v);
    QString validaQualificacao(int n, QString& v);
    bool validaTitular(int n);
    // The frame's statements name the row seq, written with holder n's fields.
    void linha(int n, const QString& seq);
    // The holders' rows, each with its row as read (lidosApenas: only those read).
    QList<RowSlot> titulares(bool lidosApenas);
    void preencheTitular(int n, const QSqlRecord* rec);

    QString m_empresa;
    int m_linha = 1;
    // Each holder's row as this window read it (none when it had no row), for the check
    // that a change does not put back what another station saved since.
    std::optional<QSqlRecord> m_lidos[2];
};

}  // namespace vexqz
