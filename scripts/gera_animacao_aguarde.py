#!/usr/bin/env python3
"""Writes resources/animacoes/aguarde.gif: the wait window's busy animation,
24 frames of 176 x 33 pixels, a run of blocks sliding along a track."""

import struct
import sys
from pathlib import Path

LARGURA, ALTURA, QUADROS = 176, 33, 24
# Track, its border, the blocks (light to dark).
PALETA = [(0xDF, 0xE8, 0xED), (0xB9, 0xD0, 0xDE), (0xC9, 0xBC, 0xA4), (0xB4, 0xA2, 0x7E), (0x9F, 0x87, 0x57)]


def lzw(indices, tamanho_minimo):
    """GIF LZW of the pixel indices; answers the packed bytes."""
    limpa, fim = 1 << tamanho_minimo, (1 << tamanho_minimo) + 1
    saida, acumulado, bits = bytearray(), 0, 0

    def emite(codigo, largura):
        nonlocal acumulado, bits
        acumulado |= codigo << bits
        bits += largura
        while bits >= 8:
            saida.append(acumulado & 0xFF)
            acumulado >>= 8
            bits -= 8

    def novo_dicionario():
        return {(i,): i for i in range(limpa)}

    dicionario, proximo, largura = novo_dicionario(), fim + 1, tamanho_minimo + 1
    emite(limpa, largura)
    atual = ()
    for indice in indices:
        candidato = atual + (indice,)
        if candidato in dicionario:
            atual = candidato
            continue
        emite(dicionario[atual], largura)
        if proximo < 4096:
            dicionario[candidato] = proximo
            proximo += 1
            if proximo > (1 << largura) and largura < 12:
                largura += 1
        else:
            emite(limpa, largura)
            dicionario, proximo, largura = novo_dicionario(), fim + 1, tamanho_minimo + 1
        atual = (indice,)
    if atual:
        emite(dicionario[atual], largura)
    emite(fim, largura)
    if bits:
        saida.append(acumulado & 0xFF)
    return bytes(saida)


def quadro(n):
    pixels = []
    passo = (LARGURA + 60) / QUADROS
    inicio = int(n * passo) - 30
    for y in range(ALTURA):
        for x in range(LARGURA):
            if y in (0, ALTURA - 1) or x in (0, LARGURA - 1):
                pixels.append(1)
            elif 10 <= y <= ALTURA - 11:
                bloco = (x - inicio) // 12
                dentro = 0 <= x - inicio < 60 and (x - inicio) % 12 < 9
                pixels.append(2 + min(bloco, 4) // 2 if dentro else 0)
            else:
                pixels.append(0)
    return pixels


def main():
    destino = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/animacoes/aguarde.gif")
    paleta = PALETA + [(0, 0, 0)] * (8 - len(PALETA))
    dados = bytearray(b"GIF89a")
    dados += struct.pack("<HHBBB", LARGURA, ALTURA, 0xF2, 0, 0)  # global table of 8 colours
    for cor in paleta:
        dados += bytes(cor)
    dados += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for n in range(QUADROS):
        dados += b"\x21\xF9\x04\x00" + struct.pack("<H", 5) + b"\x00\x00"  # 50 ms a frame
        dados += b"\x2C" + struct.pack("<HHHHB", 0, 0, LARGURA, ALTURA, 0)
        dados += b"\x03"
        comprimido = lzw(quadro(n), 3)
        for i in range(0, len(comprimido), 255):
            bloco = comprimido[i:i + 255]
            dados += bytes([len(bloco)]) + bloco
        dados += b"\x00"
    dados += b"\x3B"
    destino.parent.mkdir(parents=True, exist_ok=True)
    destino.write_bytes(bytes(dados))


if __name__ == "__main__":
    main()
