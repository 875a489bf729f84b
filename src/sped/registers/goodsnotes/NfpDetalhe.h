#pragma once
// The goods-note configuration of the note detail windows: the note's seven key columns, its
// model and situation in the locked header.
#include "sped/registers/notedetail/DocumentDetailWindow.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"

namespace vexqz {

namespace notas {
DetailHeaderLayout cabecalhoDetalhe();
// The note (key, descriptions, type, situation) as a detail window takes it.
DetailNote notaDoDetalhe(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                         const QString& descModelo, const QString& situacao);
}  // namespace notas

class NfpDetalhe : public DocumentDetailWindow {
    Q_OBJECT
public:
    explicit NfpDetalhe(QWidget* parent = nullptr, const DetailHeaderLayout& layout = notas::cabecalhoDetalhe());

    // Copies the note (key, descriptions, type, situation) in.
    void defineNota(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                    const QString& descModelo, const QString& situacao);
    // The note's key as stored, from the note the window was given on either road (the
    // master's defineNota(DetailNote) too): what its reads and sum checks name.
    ChaveNota chaveNota() const;
};

}  // namespace vexqz
