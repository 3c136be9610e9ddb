// The page's own words, in English and Japanese; what a screen reader hears
// of the canvas is worded by the core, as in the desktop program.
const WORDS = {
  en: {
    canvas: 'Drawing', instruction: 'Press 0 to 9',
    buttons: { save: 'Save picture', 'save-svg': 'Save as SVG', copy: 'Copy picture', 'full-screen': 'Full screen' },
    picture: 'Picture', copied: 'Picture copied.', notCopied: 'The picture could not be copied.',
    history: { group: 'Undo and redo', undo: 'Undo', redo: 'Redo' },
    sound: { group: 'Listen', sound: 'Sound', trail: 'Play the trail' },
    lesson: {
      group: 'Lesson', copied: 'Link copied.', notCopied: 'The link could not be copied: copy the address instead.',
      unreadable: 'The file cannot be read.',
      buttons: {
        replay: 'Replay', 'copy-link': 'Copy link', 'open-lesson': 'Open lesson', 'save-lesson': 'Save lesson',
        'save-animation': 'Save animation',
      },
    },
  },
  ja: {
    canvas: '描画', instruction: '0から9を押そう',
    buttons: { save: '画像を保存', 'save-svg': 'SVGで保存', copy: '画像をコピー', 'full-screen': '全画面表示' },
    picture: '画像', copied: '画像をコピーしました。', notCopied: '画像をコピーできませんでした。',
    history: { group: '元に戻す・やり直す', undo: '元に戻す', redo: 'やり直す' },
    sound: { group: '聞く', sound: '音', trail: '跡を音で聞く' },
    lesson: {
      group: 'レッスン', copied: 'リンクをコピーしました。', notCopied: 'リンクをコピーできませんでした。アドレスをコピーしてください。',
      unreadable: 'ファイルを読めません。',
      buttons: {
        replay: '再生', 'copy-link': 'リンクをコピー', 'open-lesson': 'レッスンを開く', 'save-lesson': 'レッスンを保存',
        'save-animation': 'アニメーションを保存',
      },
    },
  },
};
