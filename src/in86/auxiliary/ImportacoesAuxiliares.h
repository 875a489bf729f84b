#pragma once
// The import windows of the auxiliary registers: from the host tables (frmTabQZEIer,
// frmTabQZIIer) and from text files (frmTabQZEItx, frmTabQZIItx, frmTabQZTItx). The host
// windows list the rows they could not import, with the reason.
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "sped/registers/participants/JanelaImportacao.h"

class QListWidget;

namespace vexqz {

class frmTabQZEIer : public JanelaImportacao {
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

class frmTabQZIIer : public JanelaImportacao {
    Q_OBJECT
public:
    explicit frmTabQZIIer(QWidget* parent = nullptr);
    void importar();
    void atualizaDatas();
    QListWidget* ocorrencias() const { return m_lista; }

private:
    QListWidget* m_lista;
};

// The three text imports.
QWidget* novoFrmTabQZEItx();
QWidget* novoFrmTabQZIItx();
QWidget* novoFrmTabQZTItx();

// Lists a run's refusals (and its stop on a lock) in the list; shows the lock message.
void listaResultado(QWidget* janela, QListWidget* lista, const QString& etapa, const in86::ResultadoImportacaoHost& r);

}  // namespace vexqz
