// The files a player moves by hand (the game's Options > Save file): the game writes an export
// into the page's storage and asks the page to hand it over, which becomes a download; for an
// import it asks for a file, which the page's file picker puts where the game will read it.
export function serveHostFiles(game, FS, picker) {
  game.tlOfferFile = (path, name) => {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return 0;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return 1;
  };
  game.tlPickFile = (path) => {
    picker.value = '';
    picker.onchange = async () => {
      if (!picker.files.length) return;
      FS.writeFile(path, new Uint8Array(await picker.files[0].arrayBuffer()));
      game._tl_host_file_arrived();
    };
    picker.click();
    return 1;
  };
}
