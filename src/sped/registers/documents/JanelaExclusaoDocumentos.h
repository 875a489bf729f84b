#pragma once
// The batch delete of acquisition documents of one kind: the selection of ExclusaoLoteDocumentos
// typed in, counted, confirmed, and each document deleted with its rows in its own transaction.
#include "sped/registers/documents/ExclusaoLoteDocumentos.h"
#include "sped/registers/documents/JanelaExclusaoLote.h"

namespace vexqz::docs {

class JanelaExclusaoDocumentos : public JanelaExclusaoLote {
    Q_OBJECT
public:
    JanelaExclusaoDocumentos(const Modulo& modulo, const QString& nome, const QString& titulo,
                             const QString& dicaExcluir, QWidget* parent = nullptr);

    // The window of a kind of document: "Exclusão em Lote de <documentos>" and its hint.
    static JanelaExclusaoDocumentos* dosDocumentos(const Modulo& modulo, const QString& nome, const QString& documentos);

    FiltroExclusao filtro() const;

    QCheckBox* const chkEntrada = chkSegundaData;  // entry (or entry/exit) date

protected:
    bool verificaFaixas() override;
    void excluiSelecao() override;

private:
    const Modulo& m_modulo;
};

}  // namespace vexqz::docs
