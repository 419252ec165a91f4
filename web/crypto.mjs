// Loads the cipher library the game's save container uses in the browser build and hands it
// to the game's code, which calls it synchronously (see src/data/storage/web/CryptoWeb.cpp).
import { gcm, ecb } from './lib/noble/ciphers/aes.js';
import { pbkdf2 } from './lib/noble/hashes/pbkdf2.js';
import { sha256 } from './lib/noble/hashes/sha2.js';

globalThis.tlCrypto = Object.freeze({ gcm, ecb, pbkdf2, sha256 });
