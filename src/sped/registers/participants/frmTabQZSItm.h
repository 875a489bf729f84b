#pragma once
// The SPED items of the login company (record 0200): code, description, barcode, inventory
// unit, item type, NCM, EX IPI, genre, federal service code, internal ICMS rate and the date
// of the last update. The unit, genre and service code are checked against their tables.
// "I&mportação" opens frmTabQZSItmI, which copies items from the host's item tables and brings
// the type, barcode and fiscal-class data of registered items up to date.
#include "frame/CodeTableWindow.h"
#include "frame/ImportWindow.h"

namespace vexqz {

class frmTabQZSItm : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSItm(QWidget* parent = nullptr);

    static const QStringList kTiposItem;

    bool validacaoPreGravacao() override;
    QWidget* importa();

    // The service code as the item stores it (NNNN) and as the window shows it (NN.NN).
    static QString lstGravado(const QString& campo);
    static QString lstMostrado(const QString& coluna);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    void preparaGravacao() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Config especificacao(frmTabQZSItm* self);
    QString validaDescricao(QString& v);
    QString validaUnidade(QString& v);
    QString validaTipo(QString& v);
    QString validaGenero(QString& v);
    QString validaLst(QString& v);
    QString validaAliquota(QString& v);
    QString validaData(QString& v);
    void rotulo(const QString& nome, const QString& texto);
};

class frmTabQZSItmI : public ImportWindow {
    Q_OBJECT
public:
    explicit frmTabQZSItmI(QWidget* parent = nullptr);
    void importar();
    void atualizaTipo();
    void atualizaCodigoBarras();
    void atualizaClasseFiscal();
    void limpar();
    // The range made ready (apostrophes blanked, 16 characters); false after the refusal.
    bool validaFaixa();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void executaOperacao(const std::function<void()>& operacao);
};

}  // namespace vexqz
