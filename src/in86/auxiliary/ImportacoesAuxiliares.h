#pragma once
// The import windows of the auxiliary registers: from the host tables (frmTabQZEIer,
// frmTabQZIIer) and from text files (frmTabQZEItx, frmTabQZIItx, frmTabQZTItx). The host
// windows list the rows they could not import, with the reason.
#include <QDate>

#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "frame/ImportWindow.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexqz {

class frmTabQZEIer : public ImportWindow {
    Q_OBJECT
public:
    explicit frmTabQZEIer(QWidget* parent = nullptr);
    void importar();
    void atualizaDatas();
    void limpar();
    QListWidget* ocorrencias() const { return m_lista; }

private:
    QListWidget* m_lista;
};

// The host import of a whole register: "Importar só registro novos", "&Importar", the
// date update where the register has one, "&Limpar" (unticks the box), "&Fim" and the
// occurrence list.
class HostRegisterImport : public ImportWindow {
    Q_OBJECT
public:
    void importar();
    void atualizaDatas();
    QListWidget* ocorrencias() const { return m_lista; }

protected:
    // withDateUpdate: "&Atualizar data de Inclusão/Ult. Atualização" beside "&Importar".
    HostRegisterImport(const QString& nome, const QString& titulo, bool withDateUpdate, QWidget* parent);
    // Imports (only the codes not yet registered when onlyNew) and reports the outcome.
    virtual void runImport(bool onlyNew) = 0;
    // The date update's outcome (only for a window with the button).
    virtual in86::ResultadoImportacaoHost runDateUpdate() { return {}; }
    QListWidget* m_lista;
};

class frmTabQZIIer : public HostRegisterImport {
    Q_OBJECT
public:
    explicit frmTabQZIIer(QWidget* parent = nullptr);

protected:
    void runImport(bool onlyNew) override;
    in86::ResultadoImportacaoHost runDateUpdate() override;
};

// The three text imports.
QWidget* novoFrmTabQZEItx();
QWidget* novoFrmTabQZIItx();
QWidget* novoFrmTabQZTItx();

// Lists a run's refusals (and its stop on a lock) in the list; shows the lock message.
void listaResultado(QWidget* janela, QListWidget* lista, const QString& etapa, const in86::ResultadoImportacaoHost& r);

// What the host import windows share.
// The occurrence list ("Ocorrências de Processamento") below a window's fields, rows tall where
// the window has room, two at least.
QListWidget* occurrenceList(QWidget* janela, QGridLayout* campos, int rows = 6);
// The list alone, for a window that lays it out otherwise.
QListWidget* newOccurrenceList(QWidget* janela, int rows = 6);
// A run's outcome: the message vazia when the host had nothing, else its lines in the list.
void reportHostRun(QWidget* janela, QListWidget* lista, const QString& etapa, const in86::ResultadoImportacaoHost& r,
                   const QString& vazia);
// The unit typed in campo (in86::ValidaUnidadeEmpresa): padded in place and its name in nome;
// a refusal is warned and the focus goes back to the field.
bool checkUnitField(QWidget* janela, QLineEdit* campo, QLabel* nome);
// A date typed in campo (its digits DDMMYYYY, masked or not; not after the server's date;
// in86::RegraDataEstoque), in place; a refusal is warned and the focus goes back to the field.
bool checkDateField(QWidget* janela, QLineEdit* campo, const QString& vazia);
// The period of a host import window, its dates typed through "##/##/####": a date check
// that fails turns importar off; the final date's check (its date, the initial date again
// without moving the focus, then their order) turns it on only when all of them pass.
bool checkInitialDate(QWidget* janela, QLineEdit* inicial, QPushButton* importar, const QString& vazia);
bool checkPeriod(QWidget* janela, QLineEdit* inicial, QLineEdit* final, QPushButton* importar,
                 const QString& vaziaInicial, const QString& vaziaFinal);
// The date of a field's digits DDMMYYYY (invalid when they make none).
QDate fieldDate(const QLineEdit* campo);

}  // namespace vexqz
