#pragma once
// The stock registers of a unit: stock movements (frmMovQZESTEst: item and document find
// the row; unit cost and total computed from each other), inventory (frmMovQZESTInv: date,
// situation and item; the situation is part of the key, so changing it asks for the key
// again) and inputs per product (frmMovQZESTPro: start of validity, product and input).
// Each opens its IN86 file with "&Gera Arquivo" and its text import through "I&mportação".
#include "frame/RegisterWindow.h"
#include "frame/ImportWindow.h"
#include "in86/frame/UnitRegisterWindow.h"

class QListWidget;

namespace vexqz {

class frmMovQZESTEst : public UnitRegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZESTEst(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class frmMovQZESTInv : public UnitRegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZESTInv(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
};

class frmMovQZESTPro : public UnitRegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZESTPro(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
};

// The import of the inputs from the host structures into the unit typed.
class frmMovQZESTProIer : public ImportWindow {
    Q_OBJECT
public:
    explicit frmMovQZESTProIer(QWidget* parent = nullptr);
    bool validaUnidade();
    void importar();
    QListWidget* ocorrencias() const { return m_lista; }

private:
    QListWidget* m_lista;
    QLabel* m_nome;
};

// A host import of a unit and a range of dates: unit, initial and final date (F2 the unit
// list and the calendar, Enter checks each), the occurrence list.
class JanelaImportacaoHostPeriodo : public ImportWindow {
    Q_OBJECT
public:
    bool validaCampos();
    void importar();
    QListWidget* ocorrencias() const { return m_lista; }

protected:
    // cabecalhoDatas: the caption over the two dates.
    JanelaImportacaoHostPeriodo(const QString& nome, const QString& titulo, const QString& cabecalhoDatas,
                                const QString& dicaImportar, QWidget* parent);
    // Enter on each date: the final one checks the initial again and the order of the two,
    // and "&Importar" is on only while it passes.
    bool validaInicial();
    bool validaFinal();
    QDate data(const QString& nome) const;
    // Runs the import of the unit between the two dates and lists what it did.
    virtual void executaImportacao(const QString& unidade, const QDate& inicial, const QDate& final) = 0;
    QListWidget* m_lista;

private:
    QLabel* m_nome;
};

// The stock movements of a unit and period from the host.
class frmMovQZESTEstIer : public JanelaImportacaoHostPeriodo {
    Q_OBJECT
public:
    explicit frmMovQZESTEstIer(QWidget* parent = nullptr);

protected:
    void executaImportacao(const QString& unidade, const QDate& inicial, const QDate& final) override;
};

// The inventory of a unit from the host: own stock and third parties' stock at month ends.
class frmMovQZESTInvIer : public JanelaImportacaoHostPeriodo {
    Q_OBJECT
public:
    explicit frmMovQZESTInvIer(QWidget* parent = nullptr);

protected:
    void executaImportacao(const QString& unidade, const QDate& inicial, const QDate& final) override;
};

QWidget* novoFrmMovQZESTEstItx();
QWidget* novoFrmMovQZESTInvItx();
QWidget* novoFrmMovQZESTProItx();

}  // namespace vexqz
