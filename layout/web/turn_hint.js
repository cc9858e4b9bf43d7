// The web build's hint to turn a phone held upright, linked with --pre-js: the keyboard is laid
// out for a landscape screen, so on a touch screen in portrait a phone turning sideways covers
// the page until it is turned. It is a picture, not words, so that it needs no translation.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const style = document.createElement('style');
  style.textContent = `
    #turn-hint { display: none; }
    @media (orientation: portrait) and (pointer: coarse) {
      #turn-hint {
        display: flex; position: fixed; inset: 0; z-index: 10; align-items: center;
        justify-content: center; background: #000; touch-action: none;
      }
      #turn-hint svg { width: 40vw; animation: turn-hint 2s ease-in-out infinite alternate; }
    }
    @keyframes turn-hint { from { transform: rotate(0deg); } to { transform: rotate(-90deg); } }`;
  const hint = document.createElement('div');
  hint.id = 'turn-hint';
  hint.innerHTML = '<svg viewBox="0 0 60 100" fill="none" stroke="#ccc" stroke-width="4">' +
                   '<rect x="4" y="4" width="52" height="92" rx="8"/><circle cx="30" cy="84" r="3"/></svg>';
  document.head.appendChild(style);
  document.body.appendChild(hint);
});
